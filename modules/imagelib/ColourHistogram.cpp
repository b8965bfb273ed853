// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/imagelib/ColourHistogram.h"

#include <algorithm>
#include <cstddef>

#include "modules/imagelib/PaletteQuantizer.h"

namespace {

// Keys hold a colour with the cube (each channel's top 7 bits) above the low bits, so that in
// sorted order the colours of one cube follow each other.
inline uint32_t KeyOf(uint32_t r, uint32_t g, uint32_t b) {
    // The cube is the top 7 bits of each channel, red at bits 14–20, green at 7–13 and blue at
    // 0–6; shifted up by 3, it leaves room for the three low bits. For example, r=5, g=2, b=255
    // gives cube (2<<14)|(1<<7)|127 and key (cube<<3)|0b101.
    const uint32_t cube = ((r >> 1) << 14) | ((g >> 1) << 7) | (b >> 1);
    return (cube << 3) | ((r & 1) << 2) | ((g & 1) << 1) | (b & 1);
}

// Undoes KeyOf and returns the colour as 0x00RRGGBB, so ColourOf(KeyOf(r, g, b)) rebuilds r, g and
// b exactly.
inline uint32_t ColourOf(uint32_t key) {
    const uint32_t cube = key >> 3;
    const uint32_t r = (((cube >> 14) & 0x7F) << 1) | ((key >> 2) & 1);
    const uint32_t g = (((cube >> 7) & 0x7F) << 1) | ((key >> 1) & 1);
    const uint32_t b = ((cube & 0x7F) << 1) | (key & 1);
    return (r << 16) | (g << 8) | b;
}

// One stable counting-sort pass on 12 bits of the keys, from `in` to `out`.
void SortPass(const std::vector<uint32_t>& in, std::vector<uint32_t>& out, int shift) {
    constexpr int kBuckets = 1 << 12;
    // Each count goes one slot to the right of its bucket, so the running sum below turns start[b]
    // into the first output position of bucket b.
    std::vector<size_t> start(kBuckets + 1, 0);
    for (const uint32_t k : in) {
        ++start[((k >> shift) & (kBuckets - 1)) + 1];
    }
    for (int i = 0; i < kBuckets; ++i) {
        start[i + 1] += start[i];
    }
    // Keys are placed in input order within each bucket, so the pass is stable; the second pass
    // depends on this to keep the order set by the first.
    for (const uint32_t k : in) {
        out[start[(k >> shift) & (kBuckets - 1)]++] = k;
    }
}

struct Colour {
    uint32_t key;
    uint32_t count;
};

}  // namespace

std::vector<HistogramBin> ColourHistogram::Collect(const std::vector<QuantizerFrame>& frames,
                                                   size_t maxBins, size_t maxExact,
                                                   std::vector<uint32_t>* exact) {
    size_t total = 0;
    for (const QuantizerFrame& f : frames) {
        total += static_cast<size_t>(f.width) * f.height;
    }
    std::vector<uint32_t> keys(total);
    size_t n = 0;
    for (const QuantizerFrame& f : frames) {
        for (int y = 0; y < f.height; ++y) {
            const uint8_t* p = f.bgr + static_cast<ptrdiff_t>(y) * f.bgrPitch;
            for (int x = 0; x < f.width; ++x, p += 3) {
                // Frame pixels are stored blue, green, red, so p[2] is red.
                keys[n++] = KeyOf(p[2], p[1], p[0]);
            }
        }
    }
    std::vector<uint32_t> sorted(total);
    // Low 12 bits first, then high 12 bits: the 24-bit keys end up fully sorted, back in `keys`.
    SortPass(keys, sorted, 0);
    SortPass(sorted, keys, 12);

    std::vector<Colour> colours;
    // Equal keys are now adjacent, so each run becomes one colour with its pixel count; frames
    // with no pixels give no colours and no bins.
    for (size_t i = 0; i < total;) {
        size_t j = i + 1;
        while (j < total && keys[j] == keys[i]) {
            ++j;
        }
        colours.push_back({keys[i], static_cast<uint32_t>(j - i)});
        i = j;
    }
    exact->clear();
    if (colours.size() <= maxExact) {
        for (const Colour& c : colours) {
            exact->push_back(ColourOf(c.key));
        }
    }

    std::vector<HistogramBin> bins;
    // Since keys are sorted, the colours of one cube (key >> 3) are adjacent, so one gathered bin
    // takes at most 8 of them.
    const bool gather = colours.size() > maxBins;
    for (size_t i = 0; i < colours.size();) {
        uint64_t count = 0;
        uint64_t sum[3] = {0, 0, 0};
        uint64_t squares = 0;
        size_t j = i;
        for (; j < colours.size() &&
               (j == i || (gather && (colours[j].key >> 3) == (colours[i].key >> 3)));
             ++j) {
            const uint32_t c = ColourOf(colours[j].key);
            const uint64_t k = colours[j].count;
            const uint64_t v[3] = {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF};
            count += k;
            for (int ch = 0; ch < 3; ++ch) {
                sum[ch] += k * v[ch];
                squares += k * v[ch] * v[ch];
            }
        }
        HistogramBin bin;
        const double w = static_cast<double>(count);
        // Sum of k·v² minus (Σk·v)²/w over the channels is the squared deviation from the mean.
        // For example, one channel with values 0 and 2 gives 4 − 2²/2 = 2 = 1² + 1². The clamp
        // below removes tiny negatives from rounding.
        double spread = static_cast<double>(squares);
        for (int ch = 0; ch < 3; ++ch) {
            bin.mean[ch] = static_cast<float>(static_cast<double>(sum[ch]) / w);
            spread -= static_cast<double>(sum[ch]) * static_cast<double>(sum[ch]) / w;
        }
        bin.count = static_cast<float>(w);
        bin.spread = static_cast<float>(std::max(0.0, spread));
        bins.push_back(bin);
        i = j;
    }
    return bins;
}
