// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// One 24-bit picture (blue, green, red bytes) to be mapped onto a palette, and where its 8-bit
// indices go. Frames of one animation are given in display order and have the same size when
// their still parts are to stay still.
struct QuantizerFrame {
    const uint8_t* bgr = nullptr;
    int bgrPitch = 0;
    int width = 0;
    int height = 0;
    uint8_t* indices = nullptr;
    int indexPitch = 0;
};

// Palette reduction for GIF: one palette for all frames.
//
// The palette minimises the squared colour error: a histogram of the frames' colours is cut
// along its principal directions (the part with the largest squared error first), then refined
// by k-means. Mapping (FrameMapper) dithers only where banding would show, never far from a
// pixel's own colour, and keeps still pixels on their previous index from frame to frame.
class PaletteQuantizer {
  public:
    // Palette entries are 0x00RRGGBB; at most maxColours (1..256) of them. Frames with no more
    // distinct colours than that get exactly their colours.
    static std::vector<uint32_t> BuildPalette(const std::vector<QuantizerFrame>& frames,
                                              int maxColours);
    static void MapFrames(const std::vector<QuantizerFrame>& frames,
                          const std::vector<uint32_t>& palette, bool dither);
};
