// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QImage;

// What one pass over a camera frame does, in this order: gray level, mirror, tint wash, scene.
struct FrameEffects {
    bool grayscale = false;
    bool mirror = false;
    quint32 tintArgb = 0;             // no wash when its alpha byte is 0
    const QImage* overlay = nullptr;  // Format_ARGB32, drawn at (0, 0) at its own size
};

// True when the effects change the frame at all.
bool HasFrameWork(const FrameEffects& effects);

// Applies the effects in place to a 32-bit frame of bytes blue, green, red, x (rows top-down,
// strideBytes apart) in a single memory pass. Processed pixels get 0xFF in their x byte.
//   gray = (R × 306 + G × 601 + B × 117) >> 10
//   wash and scene: c = round((over × a + c × (255 − a)) / 255), per colour byte
void ApplyFrameEffects(uchar* bgrx, int width, int height, int strideBytes,
                       const FrameEffects& effects);

// Tests: true makes ApplyFrameEffects use its baseline (SSE2) code even where AVX2 is available,
// so both can be checked on one machine.
void ForceBaselineFramePass(bool on);
