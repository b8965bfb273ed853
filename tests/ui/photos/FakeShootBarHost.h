// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "ui/photos/ShootBarHost.h"

// The main window's side of the shooting panel, recording every call by name.
class FakeShootBarHost : public ShootBarHost {
  public:
    // ShotMode just reads the field. A test sets mode directly to stand for the main window's tab,
    // and no call is recorded.
    int ShotMode() const override { return mode; }
    // The setter both records the call and updates mode, so a later ShotMode reports the new
    // value.
    void SetShotMode(int m) override {
        mode = m;
        calls << QStringLiteral("SetShotMode %1").arg(m);
    }
    void StartSeries() override { calls << QStringLiteral("StartSeries"); }
    void ClearSceneAndEffect() override { calls << QStringLiteral("ClearSceneAndEffect"); }
    void ShowLiveView() override { calls << QStringLiteral("ShowLiveView"); }
    void OpenInEditor() override { calls << QStringLiteral("OpenInEditor"); }
    void CopyToQQ() override { calls << QStringLiteral("CopyToQQ"); }
    // The path and MIME type follow the name, separated by single spaces, e.g. "SavePictureAs
    // /pics/copy.BMP image/bmp".
    void SavePictureAs(const QString& path, const QString& mimeType) override {
        calls << QStringLiteral("SavePictureAs %1 %2").arg(path, mimeType);
    }
    QString SelectedPicturePath() const override { return selected; }
    bool CameraAvailable() const override { return cameraAvailable; }

    // These are public so that tests can set the inputs (mode, cameraAvailable, selected) and
    // compare calls afterwards.
    int mode = 0;
    bool cameraAvailable = true;
    QString selected;
    QStringList calls;
};
