/*
 * Chooses which of a control's visual states to draw and finds that state's frame in a strip of
 * frames. ChooseVisualState gives a state, FrameIndexOf turns it into a frame index by counting
 * the layout's bits, and FrameWidthOf gives the width of one frame, so the frame's source
 * rectangle is index times width.
 */
#include "ui/controls/VisualState.h"

#include <bit>

VisualState ChooseVisualState(std::uint32_t stateLayout, bool disabled, bool pressed, bool hovering,
                              bool focused) {
    if ((stateLayout & kStateDisabled) && disabled) {
        return kStateDisabled;
    }
    if ((stateLayout & kStatePressed) && pressed) {
        return kStatePressed;
    }
    // The layout is not checked for hover, unlike the other states.
    if (hovering) {
        return kStateHover;
    }
    if ((stateLayout & kStateFocused) && focused) {
        return kStateFocused;
    }
    return kStateNormal;
}

int FrameIndexOf(std::uint32_t stateLayout, VisualState state) {
    // Example: layout 0b10011 (normal, pressed, hover) and state hover (16). Here 16 - 1 =
    // 0b01111, and 0b01111 & 0b10011 = 0b00011, whose popcount is 2, so hover is the third frame.
    return std::popcount(stateLayout & (std::uint32_t(state) - 1));
}

int FrameWidthOf(std::uint32_t frameWidth, int imageWidth, std::uint32_t stateStyle,
                 int framesPerState) {
    if (frameWidth != 0) {
        return static_cast<int>(frameWidth);
    }
    // The product is taken in long long so that a large stateStyle cannot overflow. Example:
    // frameWidth 0, image 120 wide, stateStyle 0 (counted as 1) and 3 frames per state give 120 /
    // 3 = 40.
    const long long frames = (long long)(stateStyle == 0 ? 1 : stateStyle) * framesPerState;
    return static_cast<int>(imageWidth / frames);
}
