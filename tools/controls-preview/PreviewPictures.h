// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class ImageWrapper;

// Pictures the preview shows, drawn here: a short animation, a picture larger than its view and
// one smaller than it.
std::unique_ptr<ImageWrapper> MakeAnimatedPicture();
std::unique_ptr<ImageWrapper> MakeLargePicture();
std::unique_ptr<ImageWrapper> MakeSmallPicture();
