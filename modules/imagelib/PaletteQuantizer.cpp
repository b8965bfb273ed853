// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/imagelib/PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "modules/imagelib/ColourHistogram.h"
#include "modules/imagelib/FrameMapper.h"
#include "modules/imagelib/NearestColour.h"

namespace {

// K-means rounds after the median cut.
constexpr int kRefinements = 4;
// Distinct colours kept apart in the histogram; more are gathered in small cubes.
constexpr size_t kMaxBins = 32768;

// The moments of a range of the histogram's bins: enough for their mean and their squared
// deviations along any direction.
struct Moments {
    double weight = 0;
    double sum[3] = {0, 0, 0};
    double cross[6] = {0, 0, 0, 0, 0, 0};  // rr, rg, rb, gg, gb, bb
    double spread = 0;                     // the bins' own squared deviations

    void Add(const HistogramBin& bin) {
        const double n = bin.count;
        const double m[3] = {bin.mean[0], bin.mean[1], bin.mean[2]};
        weight += n;
        spread += bin.spread;
        sum[0] += n * m[0];
        sum[1] += n * m[1];
        sum[2] += n * m[2];
        cross[0] += n * m[0] * m[0];
        cross[1] += n * m[0] * m[1];
        cross[2] += n * m[0] * m[2];
        cross[3] += n * m[1] * m[1];
        cross[4] += n * m[1] * m[2];
        cross[5] += n * m[2] * m[2];
    }
    Moments Minus(const Moments& o) const {
        Moments r;
        r.weight = weight - o.weight;
        r.spread = spread - o.spread;
        for (int i = 0; i < 3; ++i) {
            r.sum[i] = sum[i] - o.sum[i];
        }
        for (int i = 0; i < 6; ++i) {
            r.cross[i] = cross[i] - o.cross[i];
        }
        return r;
    }
    // Covariance times weight: [a][b] for channels a, b.
    double Scatter(int a, int b) const {
        static constexpr int kIndex[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};
        return cross[kIndex[a][b]] - sum[a] * sum[b] / weight;
    }
    // The squared deviations of all pixels of the range from its mean.
    double Deviation() const {
        return weight > 0 ? Scatter(0, 0) + Scatter(1, 1) + Scatter(2, 2) + spread : 0;
    }
};

// A range of the histogram's bins: one palette entry, until it is split in two.
struct Box {
    int begin = 0;
    int end = 0;
    Moments moments;
    bool splittable = true;
};

constexpr int kProjectionSteps = 256;

// Splits the box's range across the direction in which its colours spread most, where that
// leaves the least squared error along it. Returns the first bin of the upper part, or -1 when
// the range cannot be split.
int SplitBox(std::vector<HistogramBin>& bins, const Box& box, std::vector<float>& projection) {
    if (box.end - box.begin < 2) {
        return -1;
    }
    const Moments& m = box.moments;
    double scatter[3][3];
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            scatter[a][b] = m.Scatter(a, b);
        }
    }
    // The principal direction by power iteration, from the channel that spreads most.
    double v[3] = {0, 0, 0};
    v[scatter[0][0] >= scatter[1][1] && scatter[0][0] >= scatter[2][2] ? 0
      : scatter[1][1] >= scatter[2][2]                                 ? 1
                                                                       : 2] = 1;
    for (int it = 0; it < 8; ++it) {
        double next[3];
        for (int a = 0; a < 3; ++a) {
            next[a] = scatter[a][0] * v[0] + scatter[a][1] * v[1] + scatter[a][2] * v[2];
        }
        const double length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        if (!(length > 0)) {
            break;
        }
        for (int a = 0; a < 3; ++a) {
            v[a] = next[a] / length;
        }
    }
    const float d[3] = {static_cast<float>(v[0]), static_cast<float>(v[1]),
                        static_cast<float>(v[2])};
    float lo = 1e30f, hi = -1e30f;
    for (int i = box.begin; i < box.end; ++i) {
        const float* c = bins[i].mean;
        const float t = c[0] * d[0] + c[1] * d[1] + c[2] * d[2];
        projection[i] = t;
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    if (!(hi - lo > 1e-4f)) {
        return -1;
    }
    std::array<double, kProjectionSteps> weight{}, moment{};
    const float scale = (kProjectionSteps - 1) / (hi - lo);
    double total = 0;
    for (int i = box.begin; i < box.end; ++i) {
        const int k = static_cast<int>((projection[i] - lo) * scale);
        const double n = bins[i].count;
        weight[k] += n;
        moment[k] += n * projection[i];
        total += n * projection[i];
    }
    const double whole = total * total / m.weight;
    double wl = 0, sl = 0, bestGain = 0;
    int best = -1;
    for (int k = 0; k < kProjectionSteps - 1; ++k) {
        if (weight[k] == 0) {
            continue;
        }
        wl += weight[k];
        sl += moment[k];
        const double wr = m.weight - wl;
        if (wr <= 0.5) {
            break;
        }
        const double sr = total - sl;
        const double gain = sl * sl / wl + sr * sr / wr - whole;
        if (gain > bestGain) {
            bestGain = gain;
            best = k;
        }
    }
    if (best < 0) {
        return -1;
    }
    const float threshold = lo + static_cast<float>(best + 1) / scale;
    const auto middle = std::partition(
        bins.begin() + box.begin, bins.begin() + box.end, [&](const HistogramBin& b) {
            return b.mean[0] * d[0] + b.mean[1] * d[1] + b.mean[2] * d[2] < threshold;
        });
    const int split = static_cast<int>(middle - bins.begin());
    return split > box.begin && split < box.end ? split : -1;
}

inline uint32_t Pack(double r, double g, double b) {
    auto c = [](double v) { return static_cast<uint32_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

// Median cut: the box with the largest squared error is split until there are maxColours.
// Each bin's box goes to *owner; the palette holds the boxes' means.
std::vector<uint32_t> MedianCut(std::vector<HistogramBin>& bins, int maxColours,
                                std::vector<uint16_t>* owner) {
    std::vector<Box> boxes(1);
    boxes[0].end = static_cast<int>(bins.size());
    for (const HistogramBin& bin : bins) {
        boxes[0].moments.Add(bin);
    }
    std::vector<float> projection(bins.size());
    while (static_cast<int>(boxes.size()) < maxColours) {
        int pick = -1;
        double most = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const double deviation = boxes[i].moments.Deviation();
            if (boxes[i].splittable && deviation > most) {
                most = deviation;
                pick = static_cast<int>(i);
            }
        }
        if (pick < 0) {
            break;
        }
        const int split = SplitBox(bins, boxes[pick], projection);
        if (split < 0) {
            boxes[pick].splittable = false;
            continue;
        }
        // The moments of the smaller part by counting, of the other by difference.
        Box lower = boxes[pick];
        Box upper = boxes[pick];
        lower.end = upper.begin = split;
        Box& counted = split - lower.begin <= upper.end - split ? lower : upper;
        Box& rest = &counted == &lower ? upper : lower;
        counted.moments = Moments();
        for (int i = counted.begin; i < counted.end; ++i) {
            counted.moments.Add(bins[i]);
        }
        rest.moments = boxes[pick].moments.Minus(counted.moments);
        boxes[pick] = lower;
        boxes.push_back(upper);
    }
    std::vector<uint32_t> palette;
    owner->assign(bins.size(), 0);
    for (const Box& box : boxes) {
        for (int i = box.begin; i < box.end; ++i) {
            (*owner)[i] = static_cast<uint16_t>(palette.size());
        }
        const Moments& m = box.moments;
        palette.push_back(Pack(m.sum[0] / m.weight, m.sum[1] / m.weight, m.sum[2] / m.weight));
    }
    return palette;
}

// K-means over the histogram: each entry moves to the mean of the colours it represents. A
// colour's nearest entry is searched among the entries that can be nearer than its present one
// to any colour of its present group (the group's bounding box tells which), nearest first.
void Refine(const std::vector<HistogramBin>& bins, std::vector<uint32_t>& palette,
            std::vector<uint16_t>& owner, int rounds) {
    const size_t entries = palette.size();
    std::vector<uint32_t> start(entries + 1);
    std::vector<uint32_t> next(entries);
    std::vector<uint32_t> members(bins.size());
    struct Candidate {
        float bound;  // least squared distance from the group's box
        float c[3];
        uint16_t index;
    };
    std::vector<Candidate> candidates;
    std::vector<float> red(entries), green(entries), blue(entries);
    std::vector<double> sums(entries * 4);
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < entries; ++i) {
            red[i] = static_cast<float>((palette[i] >> 16) & 0xFF);
            green[i] = static_cast<float>((palette[i] >> 8) & 0xFF);
            blue[i] = static_cast<float>(palette[i] & 0xFF);
        }
        // Group the colours by their present entry.
        std::fill(start.begin(), start.end(), 0);
        for (const uint16_t o : owner) {
            ++start[o + 1];
        }
        for (size_t i = 0; i < entries; ++i) {
            start[i + 1] += start[i];
        }
        std::copy(start.begin(), start.end() - 1, next.begin());
        for (size_t i = 0; i < bins.size(); ++i) {
            members[next[owner[i]]++] = static_cast<uint32_t>(i);
        }
        std::fill(sums.begin(), sums.end(), 0.0);
        for (size_t j = 0; j < entries; ++j) {
            if (start[j] == start[j + 1]) {
                continue;
            }
            float lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (uint32_t m = start[j]; m < start[j + 1]; ++m) {
                const float* c = bins[members[m]].mean;
                for (int ch = 0; ch < 3; ++ch) {
                    lo[ch] = std::min(lo[ch], c[ch]);
                    hi[ch] = std::max(hi[ch], c[ch]);
                }
            }
            // No colour of the group is farther than `reach` from the group's own entry.
            const float own[3] = {red[j], green[j], blue[j]};
            float reach = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const float d = std::max(own[ch] - lo[ch], hi[ch] - own[ch]);
                reach += d * d;
            }
            candidates.clear();
            for (size_t e = 0; e < entries; ++e) {
                const float c[3] = {red[e], green[e], blue[e]};
                float bound = 0;
                for (int ch = 0; ch < 3; ++ch) {
                    const float d = std::max(0.f, std::max(lo[ch] - c[ch], c[ch] - hi[ch]));
                    bound += d * d;
                }
                if (bound <= reach) {
                    candidates.push_back({bound, {c[0], c[1], c[2]}, static_cast<uint16_t>(e)});
                }
            }
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.bound < b.bound; });
            for (uint32_t m = start[j]; m < start[j + 1]; ++m) {
                const uint32_t i = members[m];
                const float* c = bins[i].mean;
                float best = 1e30f;
                uint16_t bestIndex = static_cast<uint16_t>(j);
                for (const Candidate& k : candidates) {
                    if (k.bound >= best) {
                        break;
                    }
                    const float dr = c[0] - k.c[0], dg = c[1] - k.c[1], db = c[2] - k.c[2];
                    const float d = dr * dr + dg * dg + db * db;
                    if (d < best) {
                        best = d;
                        bestIndex = k.index;
                    }
                }
                owner[i] = bestIndex;
                double* sum = &sums[bestIndex * 4];
                const double n = bins[i].count;
                sum[0] += n * c[0];
                sum[1] += n * c[1];
                sum[2] += n * c[2];
                sum[3] += n;
            }
        }
        for (size_t i = 0; i < entries; ++i) {
            const double* sum = &sums[i * 4];
            if (sum[3] > 0) {
                palette[i] = Pack(sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3]);
            }
        }
    }
}

}  // namespace

std::vector<uint32_t> PaletteQuantizer::BuildPalette(const std::vector<QuantizerFrame>& frames,
                                                     int maxColours) {
    maxColours = std::clamp(maxColours, 1, 256);
    std::vector<uint32_t> exact;
    std::vector<HistogramBin> bins =
        ColourHistogram::Collect(frames, kMaxBins, static_cast<size_t>(maxColours), &exact);
    if (bins.empty()) {
        return {0};
    }
    if (!exact.empty()) {
        return exact;
    }
    std::vector<uint16_t> owner;
    std::vector<uint32_t> palette = MedianCut(bins, maxColours, &owner);
    Refine(bins, palette, owner, kRefinements);
    return palette;
}

void PaletteQuantizer::MapFrames(const std::vector<QuantizerFrame>& frames,
                                 const std::vector<uint32_t>& palette, bool dither) {
    if (palette.empty()) {
        return;
    }
    FrameMapper mapper(palette, dither);
    const QuantizerFrame* previous = nullptr;
    for (const QuantizerFrame& f : frames) {
        mapper.Map(f, previous);
        previous = &f;
    }
}
