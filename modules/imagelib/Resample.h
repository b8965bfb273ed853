// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Resamples an interleaved 8-bit picture of `channels` (1 or 3) bytes per pixel from srcWidth ×
// srcHeight to dstWidth × dstHeight with a separable Catmull-Rom bicubic filter, widened when
// shrinking so that every source pixel contributes (no aliasing). Rows are pitch bytes apart; the
// row order does not matter. False when a size is not positive.
bool ResamplePlane(const uint8_t* src, int srcWidth, int srcHeight, int srcPitch, int channels,
                   uint8_t* dst, int dstWidth, int dstHeight, int dstPitch);
