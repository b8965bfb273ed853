// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "modules/imagelib/NearestColour.h"

struct QuantizerFrame;

// Maps the frames of an animation onto one palette, one frame after the other.
//
// Dithering is error diffusion (Floyd-Steinberg, serpentine), but only where it helps: on flat
// areas whose colours the palette misses by a visible amount. Where the picture's own detail or
// noise is larger than the palette's steps, it would only add noise; where the palette is close
// anyway, nothing would show. The diffused error is bounded, and a pixel is never given a colour
// far from its own (no light speckles in dark areas).
//
// From the second frame on, a pixel whose source colour did not change keeps its index (a still
// background stays still and compresses well), and a pixel takes the previous frame's index
// when that is all but as close as the nearest.
class FrameMapper {
  public:
    FrameMapper(const std::vector<uint32_t>& palette, bool dither);

    // Fills frame.indices; previous is the frame mapped just before (same size) or null.
    void Map(const QuantizerFrame& frame, const QuantizerFrame* previous);

  private:
    static constexpr int kCoarseSteps = 1024;

    // Per pixel of a row: the largest step of any channel to its four neighbours.
    void MeasureActivity(const QuantizerFrame& frame, int y);

    const std::vector<uint32_t>& palette_;
    const bool dither_;
    NearestColour nearest_;
    // Dither strength (sixteenths) from activity and from the pixel's own distance to the
    // palette; the strength is their product over 16.
    std::array<int, 256> flatness_{};
    std::array<int, kCoarseSteps> coarseness_{};
    // Errors in sixteenths of the current and the next row, 3 per pixel, a pixel of slack at
    // each end.
    std::vector<int> errNow_, errNext_;
    std::vector<uint8_t> steps_, activity_;
};
