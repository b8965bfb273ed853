// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/MessageEvent.h"
#include "skin/ImageWrapper.h"

// WM_PHOTO_CAPTURED: the processed camera frame a photo was asked for. The event owns the
// picture until the receiver takes it; wParam is the picture's address, 0 when the frame could
// not be copied.
class PhotoCapturedEvent : public MessageEvent {
  public:
    explicit PhotoCapturedEvent(std::unique_ptr<ImageWrapper> photo);
    ~PhotoCapturedEvent() override;

    const ImageWrapper* photo() const { return photo_.get(); }
    std::unique_ptr<ImageWrapper> TakePhoto() { return std::move(photo_); }

  private:
    std::unique_ptr<ImageWrapper> photo_;
};
