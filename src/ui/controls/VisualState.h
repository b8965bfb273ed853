#pragma once

#include <cstdint>

// The visual states a skinned control can draw, as bits of a record's `StateLayout`; the strip
// of frames in the control's image holds one frame per bit that is set, in bit order.
enum VisualState : std::uint32_t {
    kStateNormal = 1,
    kStatePressed = 2,
    kStateDisabled = 4,
    kStateFocused = 8,
    kStateHover = 16,
};

// The first state that applies, in the order disabled, pressed, hover, focused, normal; a state
// whose bit is missing from stateLayout is passed over (hover is only ever set when it is there).
VisualState ChooseVisualState(std::uint32_t stateLayout, bool disabled, bool pressed, bool hovering,
                              bool focused);

// Index of the state's frame: the number of stateLayout bits set below the state's bit.
int FrameIndexOf(std::uint32_t stateLayout, VisualState state);

// Width of one frame (pixels): frameWidth when it is set, otherwise the image shared out among
// stateStyle states of framesPerState frames each. A stateStyle of 0 counts as 1.
int FrameWidthOf(std::uint32_t frameWidth, int imageWidth, std::uint32_t stateStyle,
                 int framesPerState);
