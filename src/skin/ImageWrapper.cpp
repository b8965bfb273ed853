// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ImageWrapper.h"

ImageWrapper::ImageWrapper(QImage image, int status) : status_(status) {
    frames_.append(std::move(image));
}

ImageWrapper::ImageWrapper(QList<QImage> frames, QList<int> frameDelaysCs)
    : frames_(std::move(frames)), delaysCs_(std::move(frameDelaysCs)) {
    // An empty frame list becomes one null frame with status kImageInvalidParameter, so frame 0
    // exists and IsNull() is true.
    if (frames_.isEmpty()) {
        frames_.append(QImage());
        status_ = kImageInvalidParameter;
    }
}

bool ImageWrapper::SelectActiveFrame(int index) {
    // An index outside 0 to FrameCount()-1 keeps the active frame but still records
    // kImageInvalidParameter.
    if (index < 0 || index >= frames_.size()) {
        status_ = kImageInvalidParameter;
        return false;
    }
    active_ = index;
    status_ = kImageOk;
    return true;
}

const QImage& ImageWrapper::image() const {
    // Only a default-constructed wrapper has no frames; this overload cannot add one, so it
    // returns a shared null image.
    static const QImage kNone;
    return frames_.isEmpty() ? kNone : frames_.at(active_);
}

QImage& ImageWrapper::image() {
    // Adds a null frame so a reference can be returned; FrameCount() then becomes 1.
    if (frames_.isEmpty()) {
        frames_.append(QImage());
    }
    return frames_[active_];
}
