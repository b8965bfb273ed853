// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/imagelib/ImageObject.h"
#include "modules/imagelib/DibImage.h"

// The argument is ignored; every object is a DibImage.
ImageObject* CreateImageObject(int) {
    return new DibImage();
}

void DestroyImageObject(ImageObject** object) {
    if (object == nullptr) {
        return;
    }
    // The protected virtual destructor reaches DibImage's destructor.
    delete *object;
    *object = nullptr;
}
