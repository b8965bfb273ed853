// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/SceneReader.h"

#include <QImageReader>

#include <algorithm>

namespace {

bool WithinLimits(QSize size) {
    return size.width() <= kMaxSceneSide && size.height() <= kMaxSceneSide;
}

// A GIF's logical screen, which the decoder makes its canvas. The image reader reports the
// first frame's size instead when the screen is far larger than that frame, so it is read here.
QSize GifScreen(const QByteArray& bytes) {
    if (bytes.size() < 10 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) {
        return {};
    }
    const auto* u = reinterpret_cast<const uchar*>(bytes.constData());
    return QSize(u[6] | (u[7] << 8), u[8] | (u[9] << 8));
}

}  // namespace

SceneReader::SceneReader(QByteArray bytes) : bytes_(std::move(bytes)) {
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
}

SceneReader::~SceneReader() = default;

void SceneReader::Restart() {
    reader_.reset();
    buffer_.seek(0);
    reader_ = std::make_unique<QImageReader>(&buffer_);
    reader_->setDecideFormatFromContent(true);
    readThisPass_ = 0;
}

SceneError SceneReader::Open(SceneFrame& first) {
    Restart();
    if (!reader_->canRead()) {
        return SceneError::NotAPicture;
    }
    // The header's size is checked before anything of that size is made.
    declaredFrames_ = reader_->supportsAnimation() ? std::max(0, reader_->imageCount()) : 1;
    // A GIF's screen counts once the reader has found a frame in the file (so a file broken
    // right after its signature is not called too large).
    const QSize screen = declaredFrames_ > 0 ? GifScreen(bytes_) : QSize();
    for (const QSize declared : {reader_->size(), screen}) {
        if (declared.isValid() && !WithinLimits(declared)) {
            return SceneError::TooLarge;
        }
    }
    if (!ReadFrame(first)) {
        return tooLarge_ ? SceneError::TooLarge : SceneError::NotAPicture;
    }
    canvas_ = first.image.size();
    animated_ = reader_->supportsAnimation() &&
                (declaredFrames_ > 1 || (declaredFrames_ == 0 && reader_->canRead()));
    return SceneError::None;
}

bool SceneReader::ReadFrame(SceneFrame& frame) {
    if (declaredFrames_ > 0 && readThisPass_ >= declaredFrames_) {
        return false;
    }
    const QImage image = reader_->read();
    if (image.isNull()) {
        return false;
    }
    if (!WithinLimits(image.size())) {
        tooLarge_ = true;
        return false;
    }
    // Every frame handed out owns its pixels: the image reader keeps sharing the frame it returns
    // with its canvas, whose count of owners lives where the thread checker cannot see it.
    QImage argb = image.format() == QImage::Format_ARGB32
                      ? image.copy()
                      : image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) {
        return false;
    }
    frame.image = std::move(argb);
    frame.delayCs = std::max(0, reader_->nextImageDelay() / 10);
    ++readThisPass_;
    return true;
}

bool SceneReader::Next(SceneFrame& frame) {
    if (exhausted_ || !reader_) {
        return false;
    }
    if (ReadFrame(frame)) {
        return true;
    }
    // The end of the file, or a fault in it: from the start again, unless this pass gave
    // nothing at all.
    if (readThisPass_ > 0) {
        Restart();
        if (ReadFrame(frame)) {
            return true;
        }
    }
    exhausted_ = true;
    return false;
}
