// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

class CFrameGrabberCB;

// The colour effects of the main window's effect list, in list order.
struct ColourEffect {
    const char* nameUtf8;
    quint32 tintArgb;  // colour wash, 0 = none
    bool grayscale;
};

inline constexpr std::array<ColourEffect, 5> kColourEffects = {{
    {"影楼效果(冷蓝)", 0x3C0000FFu, false},  // studio look, cool blue
    {"影楼效果(冷绿)", 0x3200FF00u, false},  // studio look, cool green
    {"影楼效果(冷紫)", 0x3CA020F0u, false},  // studio look, cool purple
    {"怀旧", 0x3CFFFF00u, false},            // nostalgic
    {"黑白", 0u, true},                      // black and white
}};

QString ColourEffectName(int item);

// Sets the pipeline to the effect of list item `item`; false (and nothing changes) for an item
// that does not exist.
bool ApplyColourEffect(CFrameGrabberCB& grabber, int item);

// No wash, no gray; mirror and scene stay as they are.
void ResetColourEffect(CFrameGrabberCB& grabber);
