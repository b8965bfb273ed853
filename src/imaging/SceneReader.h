// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QSize>

#include <memory>

#include "imaging/SceneError.h"
#include "imaging/SceneFrameSource.h"

class QImageReader;

// Decodes a scene file held in memory one frame at a time. Between frames it keeps only the
// decoder's own state (the composed canvas), never the frames it gave out, so its memory does
// not grow with the number of frames; after the last frame it starts over at the first.
class SceneReader {
  public:
    explicit SceneReader(QByteArray bytes);
    ~SceneReader();
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    // Checks the header and decodes the first frame.
    SceneError Open(SceneFrame& first);
    // More than one frame: an animation.
    bool IsAnimated() const { return animated_; }
    QSize Canvas() const { return canvas_; }
    // The frame after the one returned last, the first again after the last. False once not a
    // single frame can be decoded any more (a file broken in its middle loops over the frames
    // before the fault).
    bool Next(SceneFrame& frame);

  private:
    void Restart();
    bool ReadFrame(SceneFrame& frame);

    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QImageReader> reader_;
    QSize canvas_;
    int declaredFrames_ = 0;  // 0: the format does not say
    int readThisPass_ = 0;
    bool animated_ = false;
    bool tooLarge_ = false;
    bool exhausted_ = false;
};
