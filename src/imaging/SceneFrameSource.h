// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// One frame of a scene: the picture (Format_ARGB32) and how long it shows, in hundredths of a
// second (0: as briefly as the camera allows).
struct SceneFrame {
    QImage image;
    int delayCs = 0;
};

// Where the frames of an animated scene come from, one after the other, looping for ever.
class SceneFrameSource {
  public:
    virtual ~SceneFrameSource() = default;

    // Streaming thread; never waits. Replaces `frame` (the one shown until now, which the source
    // takes back) with the next one and returns true, or returns false and leaves `frame` as it
    // is when the next one is not ready yet.
    virtual bool TakeNext(SceneFrame& frame) = 0;
};
