// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/FrameListSource.h"

#include <algorithm>

#include "skin/ImageWrapper.h"

FrameListSource::FrameListSource(QList<QImage> frames, QList<int> delaysCs)
    : frames_(std::move(frames)), delaysCs_(std::move(delaysCs)) {}

SceneFrame FrameListSource::At(int index) const {
    // A delay is clamped to at least 0, and a frame with no listed delay gets 0. The index must
    // lie within frames_.
    return {frames_.at(index), index < delaysCs_.size() ? std::max(0, delaysCs_.at(index)) : 0};
}

bool FrameListSource::TakeNext(SceneFrame& frame) {
    if (frames_.isEmpty()) {
        return false;
    }
    // shown_ starts at 0, whose frame SceneOf hands out as the scene's first. Stepping then loops;
    // with 3 frames, TakeNext gives 1, 2, 0, 1 and so on.
    shown_ = (shown_ + 1) % static_cast<int>(frames_.size());
    frame = At(shown_);
    return true;
}

std::unique_ptr<PlayableScene> FrameListSource::SceneOf(const ImageWrapper& picture) {
    if (picture.IsNull()) {
        return nullptr;
    }
    QList<QImage> frames;
    for (const QImage& frame : picture.Frames()) {
        if (frame.isNull()) {
            // The first null frame ends the list, and every frame after it is left out.
            break;
        }
        frames.append(frame.format() == QImage::Format_ARGB32
                          ? frame
                          : frame.convertToFormat(QImage::Format_ARGB32));
    }
    auto scene = std::make_unique<PlayableScene>();
    auto source = std::make_unique<FrameListSource>(std::move(frames), picture.FrameDelaysCs());
    scene->first = source->At(0);
    // A single frame makes a still scene: there is no next source, so the scene never advances,
    // and the source is destroyed on return.
    if (source->frames_.size() > 1) {
        scene->next = std::move(source);
    }
    return scene;
}
