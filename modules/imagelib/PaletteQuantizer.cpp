#include "modules/imagelib/PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace {

// Colours are compared by plain squared RGB distance, the measure the dithering minimises.
constexpr int kWeightR = 1;
constexpr int kWeightG = 1;
constexpr int kWeightB = 1;

// From the second frame on: the largest change of a colour byte, since the pixel's index was
// chosen, that still counts as sensor noise (the pixel keeps its index) ...
constexpr int kStillLimit = 1;
// ... and how much farther (squared distance) the previous frame's colour may be from the wanted
// colour than the nearest one and still be preferred (its error is diffused like any other).
constexpr int kTieMargin = 2;

constexpr int kBinBits = 6;
constexpr int kBins = 1 << (3 * kBinBits);

struct ColourSum {
    double r = 0, g = 0, b = 0;
    double count = 0;
};

struct Entry {
    float c[3];  // r, g, b (bin mean)
    float count;
};

struct Box {
    int begin;
    int end;
    double sse;  // weighted sum of squared deviations (the split priority)
    int axis;
    int split;  // first entry of the upper half after sorting on axis
};

constexpr double kAxisWeight[3] = {kWeightR, kWeightG, kWeightB};

// Finds the best axis and split point of entries [begin, end): the split that minimises the
// sum of both halves' squared deviations. Sorts the range on the chosen axis.
void AnalyseBox(std::vector<Entry>& e, Box& box) {
    box.sse = 0;
    box.axis = -1;
    box.split = box.begin;
    const int n = box.end - box.begin;
    if (n < 2) {
        return;
    }
    double bestGain = -1;
    std::vector<double> prefixW(n + 1), prefixS(n + 1), prefixQ(n + 1);
    for (int axis = 0; axis < 3; ++axis) {
        std::sort(e.begin() + box.begin, e.begin() + box.end,
                  [axis](const Entry& a, const Entry& b) { return a.c[axis] < b.c[axis]; });
        // Whole-box deviation over all axes, needed once.
        if (axis == 0) {
            double sse = 0;
            for (int ax = 0; ax < 3; ++ax) {
                double w = 0, s = 0, q = 0;
                for (int i = box.begin; i < box.end; ++i) {
                    w += e[i].count;
                    s += e[i].count * e[i].c[ax];
                    q += e[i].count * e[i].c[ax] * e[i].c[ax];
                }
                sse += kAxisWeight[ax] * (q - s * s / w);
            }
            box.sse = sse;
        }
        prefixW[0] = prefixS[0] = prefixQ[0] = 0;
        for (int i = 0; i < n; ++i) {
            const Entry& en = e[box.begin + i];
            prefixW[i + 1] = prefixW[i] + en.count;
            prefixS[i + 1] = prefixS[i] + en.count * en.c[axis];
            prefixQ[i + 1] = prefixQ[i] + en.count * en.c[axis] * en.c[axis];
        }
        const double total = prefixQ[n] - prefixS[n] * prefixS[n] / prefixW[n];
        for (int k = 1; k < n; ++k) {
            if (e[box.begin + k].c[axis] == e[box.begin + k - 1].c[axis]) {
                continue;
            }
            const double wl = prefixW[k], wr = prefixW[n] - prefixW[k];
            const double sl = prefixS[k], sr = prefixS[n] - prefixS[k];
            const double left = prefixQ[k] - sl * sl / wl;
            const double right = (prefixQ[n] - prefixQ[k]) - sr * sr / wr;
            const double gain = kAxisWeight[axis] * (total - left - right);
            if (gain > bestGain) {
                bestGain = gain;
                box.axis = axis;
                box.split = box.begin + k;
            }
        }
    }
    if (box.axis >= 0) {
        const int axis = box.axis;
        std::sort(e.begin() + box.begin, e.begin() + box.end,
                  [axis](const Entry& a, const Entry& b) { return a.c[axis] < b.c[axis]; });
    } else {
        box.sse = 0;  // every entry is the same colour: nothing to split
    }
}

inline int Distance(int r, int g, int b, uint32_t colour) {
    const int dr = r - static_cast<int>((colour >> 16) & 0xFF);
    const int dg = g - static_cast<int>((colour >> 8) & 0xFF);
    const int db = b - static_cast<int>(colour & 0xFF);
    return kWeightR * dr * dr + kWeightG * dg * dg + kWeightB * db * db;
}

// Exact nearest palette entry: the palette sorted on green, searched outward from the
// position of the wanted green until the green difference alone exceeds the best distance.
class NearestColour {
  public:
    explicit NearestColour(const std::vector<uint32_t>& palette) : palette_(palette) {
        order_.resize(palette.size());
        std::iota(order_.begin(), order_.end(), 0);
        std::sort(order_.begin(), order_.end(), [&](int a, int b) {
            return ((palette[a] >> 8) & 0xFF) < ((palette[b] >> 8) & 0xFF);
        });
        greens_.resize(order_.size());
        for (size_t i = 0; i < order_.size(); ++i) {
            greens_[i] = static_cast<int>((palette[order_[i]] >> 8) & 0xFF);
        }
        // Where the search starts for each green value.
        for (int g = 0; g < 256; ++g) {
            start_[g] = static_cast<int>(std::lower_bound(greens_.begin(), greens_.end(), g) -
                                         greens_.begin());
        }
    }

    int Find(int r, int g, int b, int* distance) {
        const uint32_t key = (static_cast<uint32_t>(r) << 16) | (g << 8) | b;
        const uint32_t slot = (key * 2654435761u) >> (32 - kCacheBits);
        if (cacheKey_[slot] == key) {
            *distance = cacheDistance_[slot];
            return cacheIndex_[slot];
        }
        const int n = static_cast<int>(order_.size());
        int best = -1;
        int bestDistance = 1 << 30;
        int up = start_[g];
        int down = up - 1;
        while (up < n || down >= 0) {
            if (up < n) {
                const int dg = greens_[up] - g;
                if (kWeightG * dg * dg >= bestDistance) {
                    up = n;
                } else {
                    const int d = Distance(r, g, b, palette_[order_[up]]);
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = order_[up];
                    }
                    ++up;
                }
            }
            if (down >= 0) {
                const int dg = g - greens_[down];
                if (kWeightG * dg * dg >= bestDistance) {
                    down = -1;
                } else {
                    const int d = Distance(r, g, b, palette_[order_[down]]);
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = order_[down];
                    }
                    --down;
                }
            }
        }
        cacheKey_[slot] = key;
        cacheIndex_[slot] = static_cast<uint8_t>(best);
        cacheDistance_[slot] = bestDistance;
        *distance = bestDistance;
        return best;
    }

  private:
    static constexpr int kCacheBits = 14;
    const std::vector<uint32_t>& palette_;
    std::vector<int> order_;
    std::vector<int> greens_;
    std::array<int, 256> start_{};
    // A small cache of recent answers (on the heap: the object may live on a thread's stack).
    std::vector<uint32_t> cacheKey_ = std::vector<uint32_t>(1 << kCacheBits, ~0u);
    std::vector<uint8_t> cacheIndex_ = std::vector<uint8_t>(1 << kCacheBits, 0);
    std::vector<int> cacheDistance_ = std::vector<int>(1 << kCacheBits, 0);
};

inline int RoundSixteenths(int v) {
    return v >= 0 ? (v + 8) >> 4 : -((8 - v) >> 4);
}

inline uint32_t Pack(double r, double g, double b) {
    auto c = [](double v) { return static_cast<uint32_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace

std::vector<uint32_t> PaletteQuantizer::BuildPalette(const std::vector<QuantizerFrame>& frames,
                                                     int maxColours) {
    maxColours = std::clamp(maxColours, 1, 256);
    std::vector<ColourSum> bins(kBins);
    constexpr int shift = 8 - kBinBits;
    for (const QuantizerFrame& f : frames) {
        for (int y = 0; y < f.height; ++y) {
            const uint8_t* p = f.bgr + static_cast<size_t>(y) * f.bgrPitch;
            for (int x = 0; x < f.width; ++x, p += 3) {
                const int key = ((p[2] >> shift) << (2 * kBinBits)) |
                                ((p[1] >> shift) << kBinBits) | (p[0] >> shift);
                ColourSum& s = bins[key];
                s.r += p[2];
                s.g += p[1];
                s.b += p[0];
                s.count += 1;
            }
        }
    }
    std::vector<Entry> entries;
    for (const ColourSum& s : bins) {
        if (s.count > 0) {
            entries.push_back(
                {{static_cast<float>(s.r / s.count), static_cast<float>(s.g / s.count),
                  static_cast<float>(s.b / s.count)},
                 static_cast<float>(s.count)});
        }
    }
    if (entries.empty()) {
        return {0};
    }

    // Median cut: split the box whose split removes the most squared error.
    std::vector<Box> boxes;
    boxes.push_back({0, static_cast<int>(entries.size()), 0, -1, 0});
    AnalyseBox(entries, boxes[0]);
    while (static_cast<int>(boxes.size()) < maxColours) {
        int pick = -1;
        double most = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].axis >= 0 && boxes[i].sse > most) {
                most = boxes[i].sse;
                pick = static_cast<int>(i);
            }
        }
        if (pick < 0) {
            break;
        }
        Box upper{boxes[pick].split, boxes[pick].end, 0, -1, 0};
        boxes[pick].end = boxes[pick].split;
        AnalyseBox(entries, boxes[pick]);
        AnalyseBox(entries, upper);
        boxes.push_back(upper);
    }

    std::vector<uint32_t> palette;
    palette.reserve(boxes.size());
    for (const Box& box : boxes) {
        double w = 0, r = 0, g = 0, b = 0;
        for (int i = box.begin; i < box.end; ++i) {
            w += entries[i].count;
            r += entries[i].count * entries[i].c[0];
            g += entries[i].count * entries[i].c[1];
            b += entries[i].count * entries[i].c[2];
        }
        palette.push_back(Pack(r / w, g / w, b / w));
    }

    // K-means refinement over the histogram: each colour moves to the mean of what it represents.
    constexpr int kRefinements = 3;
    for (int round = 0; round < kRefinements; ++round) {
        std::vector<ColourSum> sums(palette.size());
        NearestColour nearest(palette);
        for (const Entry& e : entries) {
            int distance = 0;
            const int i =
                nearest.Find(static_cast<int>(e.c[0] + 0.5f), static_cast<int>(e.c[1] + 0.5f),
                             static_cast<int>(e.c[2] + 0.5f), &distance);
            sums[i].r += e.count * e.c[0];
            sums[i].g += e.count * e.c[1];
            sums[i].b += e.count * e.c[2];
            sums[i].count += e.count;
        }
        for (size_t i = 0; i < palette.size(); ++i) {
            if (sums[i].count > 0) {
                palette[i] = Pack(sums[i].r / sums[i].count, sums[i].g / sums[i].count,
                                  sums[i].b / sums[i].count);
            }
        }
    }
    return palette;
}

void PaletteQuantizer::MapFrames(const std::vector<QuantizerFrame>& frames,
                                 const std::vector<uint32_t>& palette, bool dither) {
    if (palette.empty()) {
        return;
    }
    NearestColour nearest(palette);
    const QuantizerFrame* previous = nullptr;
    // Per pixel, the source colour its current index was chosen for (0x00RRGGBB).
    std::vector<uint32_t> chosenFor;
    for (const QuantizerFrame& f : frames) {
        const bool keep =
            previous != nullptr && previous->width == f.width && previous->height == f.height;
        if (!keep) {
            chosenFor.assign(static_cast<size_t>(f.width) * f.height, 0);
        }
        // Errors of the current and the next row, in 1/16 units, with a pixel of slack each side.
        std::vector<int> errNow((f.width + 2) * 3, 0), errNext((f.width + 2) * 3, 0);
        for (int y = 0; y < f.height; ++y) {
            const uint8_t* row = f.bgr + static_cast<ptrdiff_t>(y) * f.bgrPitch;
            uint8_t* out = f.indices + static_cast<ptrdiff_t>(y) * f.indexPitch;
            const uint8_t* before =
                keep ? previous->indices + static_cast<ptrdiff_t>(y) * previous->indexPitch
                     : nullptr;
            uint32_t* chosenRow = &chosenFor[static_cast<size_t>(y) * f.width];
            const bool leftToRight = (y & 1) == 0;
            const int step = leftToRight ? 1 : -1;
            std::fill(errNext.begin(), errNext.end(), 0);
            for (int i = 0; i < f.width; ++i) {
                const int x = leftToRight ? i : f.width - 1 - i;
                const uint8_t* p = row + x * 3;
                const int src[3] = {p[2], p[1], p[0]};
                // A pixel whose source has not moved beyond the sensor's noise keeps its index,
                // and with it the previous frame's dither pattern; it passes no error on.
                if (before != nullptr) {
                    const uint32_t was = chosenRow[x];
                    const int dr = std::abs(src[0] - static_cast<int>((was >> 16) & 0xFF));
                    const int dg = std::abs(src[1] - static_cast<int>((was >> 8) & 0xFF));
                    const int db = std::abs(src[2] - static_cast<int>(was & 0xFF));
                    if (std::max(dr, std::max(dg, db)) <= kStillLimit) {
                        out[x] = before[x];
                        continue;
                    }
                }
                chosenRow[x] = (static_cast<uint32_t>(src[0]) << 16) | (src[1] << 8) | src[2];
                int* e = &errNow[(x + 1) * 3];
                int want[3];
                for (int ch = 0; ch < 3; ++ch) {
                    const int v = src[ch] + (dither ? RoundSixteenths(e[ch]) : 0);
                    want[ch] = std::clamp(v, 0, 255);
                }
                int bestDistance = 0;
                int index = nearest.Find(want[0], want[1], want[2], &bestDistance);
                if (before != nullptr && before[x] != index) {
                    const int kept = Distance(want[0], want[1], want[2], palette[before[x]]);
                    if (kept <= bestDistance + kTieMargin) {
                        index = before[x];
                    }
                }
                out[x] = static_cast<uint8_t>(index);
                if (!dither) {
                    continue;
                }
                const uint32_t c = palette[index];
                const int got[3] = {static_cast<int>((c >> 16) & 0xFF),
                                    static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
                int* ahead = &errNow[(x + 1 + step) * 3];
                int* below = &errNext[(x + 1) * 3];
                int* belowAhead = &errNext[(x + 1 + step) * 3];
                int* belowBehind = &errNext[(x + 1 - step) * 3];
                for (int ch = 0; ch < 3; ++ch) {
                    const int err = want[ch] - got[ch];
                    ahead[ch] += err * 7;
                    belowBehind[ch] += err * 3;
                    below[ch] += err * 5;
                    belowAhead[ch] += err;
                }
            }
            std::swap(errNow, errNext);
        }
        previous = &f;
    }
}
