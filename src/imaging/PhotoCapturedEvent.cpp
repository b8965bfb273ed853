// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/PhotoCapturedEvent.h"

// The base is built first, so wParam takes the picture's address before photo_ takes ownership; a
// null photo gives 0.
PhotoCapturedEvent::PhotoCapturedEvent(std::unique_ptr<ImageWrapper> photo)
    : MessageEvent(WM_PHOTO_CAPTURED, reinterpret_cast<quintptr>(photo.get()), 0),
      photo_(std::move(photo)) {}

PhotoCapturedEvent::~PhotoCapturedEvent() = default;
