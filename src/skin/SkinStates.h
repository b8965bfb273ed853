// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Visual states of a skinned button or slider thumb. A record's StateLayout says which states
// have a frame of their own in the picture strip, in this order.
enum SkinStateBit : uint32_t {
    kSkinStateNormal = 1,
    kSkinStatePressed = 2,
    kSkinStateDisabled = 4,
    kSkinStateFocused = 8,
    kSkinStateHover = 16,
};

// The state to draw, first match wins: disabled (only when the layout has a disabled frame),
// pressed (likewise), hover, focused (when the layout has it), normal.
constexpr uint32_t ChooseSkinState(uint32_t stateLayout, bool disabled, bool pressed, bool hovering,
                                   bool focused) {
    if (disabled && (stateLayout & kSkinStateDisabled) != 0) {
        return kSkinStateDisabled;
    }
    if (pressed && (stateLayout & kSkinStatePressed) != 0) {
        return kSkinStatePressed;
    }
    if (hovering) {
        return kSkinStateHover;
    }
    if (focused && (stateLayout & kSkinStateFocused) != 0) {
        return kSkinStateFocused;
    }
    return kSkinStateNormal;
}

// The frame of a state in the strip: the number of layout bits set below the state's bit.
constexpr int SkinFrameIndex(uint32_t stateLayout, uint32_t stateBit) {
    int index = 0;
    for (uint32_t bit = 1; bit < stateBit; bit <<= 1) {
        index += (stateLayout & bit) != 0 ? 1 : 0;
    }
    return index;
}

// The width of one frame: frameWidth when set, else the picture's width shared among
// stateStyle frames (or frame pairs). A count of 0 is taken as 1.
constexpr int SkinFrameWidth(uint32_t frameWidth, uint32_t stateStyle, int imageWidth, bool pairs) {
    if (frameWidth != 0) {
        return int(frameWidth);
    }
    const int frames = int(stateStyle == 0 ? 1 : stateStyle) * (pairs ? 2 : 1);
    return imageWidth / frames;
}
