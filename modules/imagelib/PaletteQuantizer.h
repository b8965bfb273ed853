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

// Palette reduction for GIF: one palette for all frames, built from their colours by a
// variance-minimising median cut refined with k-means, then Floyd-Steinberg dithering (serpentine).
// From the second frame on, a pixel whose source colour moved no more than sensor noise keeps
// its index, and the dithering prefers the previous frame's index where it is all but as close,
// so a still background does not shimmer from frame to frame (and the unchanged pixels
// compress well).
class PaletteQuantizer {
  public:
    // Palette entries are 0x00RRGGBB; at most maxColours (1..256) of them.
    static std::vector<uint32_t> BuildPalette(const std::vector<QuantizerFrame>& frames,
                                              int maxColours);
    static void MapFrames(const std::vector<QuantizerFrame>& frames,
                          const std::vector<uint32_t>& palette, bool dither);
};
