// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The frame pass for processors with AVX2, eight pixels at a time. Its source file is built for
// AVX2, so it is only called after FramePassAvx2Available() (built for every processor) said yes.
// Same arguments and results as ApplyFrameEffects; overlay rows are overlayStridePx pixels apart.
bool FramePassAvx2Available();
void ApplyFrameEffectsAvx2(unsigned char* bgrx, int width, int height, int strideBytes,
                           bool grayscale, bool mirror, uint32_t tintArgb, const uint32_t* overlay,
                           int overlayWidth, int overlayHeight, int overlayStridePx);
