// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRegion>

#include "skin/SkinColour.h"

// The region made of the image's pixels of exactly this colour (alpha ignored), in the image's
// own coordinates; empty when there are none. Frame windows cut their corners with it.
QRegion RegionFromColour(const QImage& image, SkinColour colour);
