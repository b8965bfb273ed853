// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/ToImageObject.h"

#include <QImage>

#include "skin/ImageWrapper.h"

// The only null this returns after the format check is from MakeBlank or MakeAlphaPlane failing,
// which ToImageObject reports as out of memory.
ImageObjectPtr ImageObjectFromImage(const QImage& picture) {
    const bool withAlpha = picture.format() == QImage::Format_ARGB32;
    if (picture.isNull() || (!withAlpha && picture.format() != QImage::Format_RGB32)) {
        return nullptr;
    }
    const int w = picture.width();
    const int h = picture.height();
    ImageObjectPtr object = MakeImageObject();
    // The alpha plane is made only for Format_ARGB32; either step failing drops the object and
    // gives null.
    if (!object->MakeBlank(w, h, kImageBitsTrueColour, 0) ||
        (withAlpha && !object->MakeAlphaPlane())) {
        return nullptr;
    }
    // The library stores rows bottom-up: the picture's top row is its row h − 1.
    for (int y = 0; y < h; ++y) {
        const uchar* in = picture.constScanLine(y);
        // Rows are flipped: with h = 3, source row 0 goes to row 2 and source row 2 to row 0.
        uint8_t* out = object->RowAddress(h - 1 - y);
        uint8_t* alpha = withAlpha ? object->AlphaRowAddress(0, h - 1 - y) : nullptr;
        for (int x = 0; x < w; ++x) {
            // The first three of each pixel's four bytes are copied in the same order; the fourth
            // goes to the alpha plane.
            out[3 * x] = in[4 * x];
            out[3 * x + 1] = in[4 * x + 1];
            out[3 * x + 2] = in[4 * x + 2];
            if (alpha != nullptr) {
                alpha[x] = in[4 * x + 3];
            }
        }
    }
    return object;
}

ImageObjectPtr ToImageObject(ImageWrapper& picture) {
    if (picture.IsNull()) {
        // Each way out leaves a status: a null wrapper is an invalid parameter, an unsupported
        // format is kImageOk with a null result, and a failed conversion is out of memory.
        picture.setLastStatus(kImageInvalidParameter);
        return nullptr;
    }
    const QImage::Format format = picture.image().format();
    if (format != QImage::Format_ARGB32 && format != QImage::Format_RGB32) {
        picture.setLastStatus(kImageOk);  // the format was read; it is just not one we take
        return nullptr;
    }
    ImageObjectPtr object = ImageObjectFromImage(picture.image());
    picture.setLastStatus(object != nullptr ? kImageOk : kImageOutOfMemory);
    return object;
}
