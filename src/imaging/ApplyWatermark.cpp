// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/ApplyWatermark.h"

#include <QImage>

#include "imaging/ToImageObject.h"

void ApplyWatermark(ImageObject* frame, int watermarkKind, const QString& watermarkPath,
                    const QImage& skinWatermark) {
    // Kind 0, no frame or a frame without a picture leaves the frame as it is.
    if (watermarkKind == 0 || frame == nullptr || !frame->HasPicture()) {
        return;
    }
    ImageObjectPtr mark;
    if (watermarkKind == 1) {
        if (skinWatermark.isNull()) {
            return;
        }
        // The skin picture becomes 32-bit, with alpha kept when it has any, before it is turned
        // into an image object.
        mark = ImageObjectFromImage(skinWatermark.convertToFormat(
            skinWatermark.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32));
    } else {
        if (watermarkPath.isEmpty()) {
            return;
        }
        mark = MakeImageObject();
        // A file that fails to load or holds no picture drops mark, so nothing is stamped.
        if (!mark->LoadFromFile(watermarkPath, kImageFormatAuto) || !mark->HasPicture()) {
            mark.reset();
        }
    }
    if (mark == nullptr) {
        return;
    }
    const int width = mark->PixelWidth();
    const int height = mark->PixelHeight();
    // For a frame 120 wide and a mark 40 wide, x = 120 − 40 − 2 = 78; a mark wider than the frame
    // gives a negative x.
    const int x = frame->PixelWidth() - width - kWatermarkMarginPx;
    const int y = frame->PixelHeight() - height - kWatermarkMarginPx;
    // The whole mark is alpha-blended with its top-left corner at (x, y).
    frame->BlendFrom(mark.get(), kImageBlendAlpha, ImageRect{0, 0, width, height}, x, y, 0, 1);
}
