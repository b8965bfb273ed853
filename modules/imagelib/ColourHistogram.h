// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct QuantizerFrame;

// Pixels of a set of pictures with one colour, or with colours in one small cube of the colour
// space: their mean colour, their number and their squared deviations from that mean.
struct HistogramBin {
    float mean[3] = {0, 0, 0};  // red, green, blue
    float count = 0;
    float spread = 0;
};

// The colours of all frames. Each distinct colour is a bin of its own while there are no more
// than maxBins of them; beyond that, colours are gathered in cubes of 2 × 2 × 2, which loses
// nothing that a palette of 256 entries could show. When the frames have no more than maxExact
// distinct colours, those colours (0x00RRGGBB) go to *exact, else it is left empty.
class ColourHistogram {
  public:
    static std::vector<HistogramBin> Collect(const std::vector<QuantizerFrame>& frames,
                                             size_t maxBins, size_t maxExact,
                                             std::vector<uint32_t>* exact);
};
