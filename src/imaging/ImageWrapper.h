#pragma once

#include <QImage>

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

// Owns one picture and remembers the status of the last operation made through it. Pictures
// travel between the subsystems in these holders; whoever receives one owns it.
class ImageWrapper {
public:
    ImageWrapper() = default;
    explicit ImageWrapper(QImage image, int status = kImageOk)
        : image_(std::move(image)), status_(status) {}
    virtual ~ImageWrapper() = default;

    std::unique_ptr<ImageWrapper> Clone() const {
        return std::unique_ptr<ImageWrapper>(new ImageWrapper(*this));
    }

    const QImage& image() const { return image_; }
    QImage& image() { return image_; }
    int lastStatus() const { return status_; }
    void setLastStatus(int status) { status_ = status; }

protected:
    ImageWrapper(const ImageWrapper&) = default;
    ImageWrapper& operator=(const ImageWrapper&) = default;

private:
    QImage image_;
    int status_ = kImageOk;
};
