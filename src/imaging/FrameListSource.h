// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <memory>

#include "imaging/PlayableScene.h"
#include "imaging/SceneFrameSource.h"

class ImageWrapper;  // skin/ImageWrapper.h

// The frames of an animation already in memory, in a loop; frame i shows for delaysCs[i]
// (0 where the list is too short).
class FrameListSource final : public SceneFrameSource {
  public:
    FrameListSource(QList<QImage> frames, QList<int> delaysCs);

    bool TakeNext(SceneFrame& frame) override;

    // A picture as a scene: its frames brought into the drawing format, still when it has one.
    // Null when the picture is empty.
    static std::unique_ptr<PlayableScene> SceneOf(const ImageWrapper& picture);

  private:
    SceneFrame At(int index) const;

    QList<QImage> frames_;
    QList<int> delaysCs_;
    int shown_ = 0;
};
