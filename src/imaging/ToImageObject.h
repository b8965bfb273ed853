#pragma once

#include "modules/imagelib/ImageObject.h"

class ImageWrapper;  // skin/ImageWrapper.h
class QImage;

// A 24-bit image-library picture of the wrapper's active frame, with an alpha plane when the
// picture has alpha (colours kept as they are, not pre-multiplied). Only 32-bit pictures
// (Format_ARGB32 and Format_RGB32) convert; anything else gives null and creates nothing.
// The caller destroys the result with DestroyImageObject. The wrapper's status says why.
ImageObject* ToImageObject(ImageWrapper& picture);

// The same for a bare picture.
ImageObject* ImageObjectFromImage(const QImage& picture);
