// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modules/imagelib/ImageObject.h"

class ImageWrapper;  // skin/ImageWrapper.h
class QImage;

// A 24-bit image-library picture of the wrapper's active frame, with an alpha plane when the
// picture has alpha (colours kept as they are, not pre-multiplied). Only 32-bit pictures
// (Format_ARGB32 and Format_RGB32) convert; anything else gives null and creates nothing.
// The wrapper's status says why a conversion failed.
ImageObjectPtr ToImageObject(ImageWrapper& picture);

// The same for a bare picture.
ImageObjectPtr ImageObjectFromImage(const QImage& picture);
