// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the shooting panel asks of the main window. The panel owns no pictures and no camera:
// every action is a call through this interface.
class ShootBarHost {
  public:
    virtual ~ShootBarHost() = default;

    // 0 single photo, 1 continuous photos, 2 animated emoticon.
    virtual int ShotMode() const = 0;
    // From the mode menu: 0 or 1.
    virtual void SetShotMode(int mode) = 0;
    // The countdown reached zero: take the series.
    virtual void StartSeries() = 0;
    // Remove the scene and the colour effect and clear the selections of both lists.
    virtual void ClearSceneAndEffect() = 0;
    virtual void ShowLiveView() = 0;
    virtual void OpenInEditor() = 0;
    virtual void CopyToQQ() = 0;
    // Writes the shown picture to path with the encoder of mimeType (an animation is copied).
    virtual void SavePictureAs(const QString& path, const QString& mimeType) = 0;
    // Path of the current strip's selected picture, or empty.
    virtual QString SelectedPicturePath() const = 0;
    // Whether a camera is available: without one the shutter and the mode menu do nothing.
    virtual bool CameraAvailable() const = 0;
};
