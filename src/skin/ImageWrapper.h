// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>

#include <memory>

// Status of the last operation made through an ImageWrapper (0 = success).
enum ImageStatus : int {
    kImageOk = 0,
    kImageGenericError = 1,
    kImageInvalidParameter = 2,
    kImageOutOfMemory = 3,
    kImageWrongState = 8,
    kImageFileNotFound = 10,
    kImageUnknownFormat = 13,
};

// Owns one picture — a still image or the frames of an animation — and remembers the status of
// the last operation made through it. Pictures travel between the subsystems in these holders;
// whoever receives one owns it. One frame is active at a time (frame 0 at first).
class ImageWrapper {
  public:
    ImageWrapper() = default;
    explicit ImageWrapper(QImage image, int status = kImageOk);
    // An animation; frameDelaysCs holds one delay per frame in hundredths of a second, or is
    // empty when the picture carries no delays.
    ImageWrapper(QList<QImage> frames, QList<int> frameDelaysCs);
    virtual ~ImageWrapper() = default;

    std::unique_ptr<ImageWrapper> Clone() const {
        return std::unique_ptr<ImageWrapper>(new ImageWrapper(*this));
    }

    bool IsNull() const { return frames_.isEmpty() || frames_.constFirst().isNull(); }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    const QList<QImage>& Frames() const { return frames_; }
    const QList<int>& FrameDelaysCs() const { return delaysCs_; }
    int ActiveFrame() const { return active_; }
    // Makes frame index the active one; false (and nothing changes) when it does not exist.
    bool SelectActiveFrame(int index);

    // The active frame.
    const QImage& image() const;
    QImage& image();
    int width() const { return image().width(); }
    int height() const { return image().height(); }

    int lastStatus() const { return status_; }
    void setLastStatus(int status) { status_ = status; }

  protected:
    ImageWrapper(const ImageWrapper&) = default;
    ImageWrapper& operator=(const ImageWrapper&) = default;

  private:
    QList<QImage> frames_;
    QList<int> delaysCs_;
    int active_ = 0;
    int status_ = kImageOk;
};
