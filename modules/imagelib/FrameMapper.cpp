// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/imagelib/FrameMapper.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "modules/imagelib/PaletteQuantizer.h"
namespace {

// How much farther (squared distance) the previous frame's entry may be than the nearest and
// still be taken: equal distances always, one step more for the file's sake.
constexpr int kTieMargin = 1;
// Activity (the largest step of a channel to a neighbour) up to which an area counts as flat,
// and from which on its own detail or noise hides the palette's steps.
constexpr int kFlatActivity = 2;
constexpr int kBusyActivity = 8;
// Squared distance of a pixel to its nearest entry from which dithering starts, and from which
// on it is at full strength.
constexpr int kFineError = 2;
constexpr int kCoarseError = 12;
// The largest error carried to a pixel, per channel, and the farthest a dithered pixel's colour
// may be from its own (a larger one would be a speckle).
constexpr int kMaxError = 24;
constexpr int kFarOff = 24;

inline int RoundSixteenths(int v) {
    return v >= 0 ? (v + 8) >> 4 : -((8 - v) >> 4);
}

inline uint8_t AbsDiff(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a > b ? a - b : b - a);
}

}  // namespace

FrameMapper::FrameMapper(const std::vector<uint32_t>& palette, bool dither)
    : palette_(palette), dither_(dither), nearest_(palette) {
    for (int a = 0; a < 256; ++a) {
        const double t = std::clamp(
            static_cast<double>(kBusyActivity - a) / (kBusyActivity - kFlatActivity), 0.0, 1.0);
        flatness_[a] = static_cast<int>(16 * t + 0.5);
    }
    for (int d = 0; d < kCoarseSteps; ++d) {
        const double t =
            std::clamp(static_cast<double>(d - kFineError) / (kCoarseError - kFineError), 0.0, 1.0);
        coarseness_[d] = static_cast<int>(16 * t + 0.5);
    }
}

void FrameMapper::MeasureActivity(const QuantizerFrame& f, int y) {
    const size_t bytes = static_cast<size_t>(f.width) * 3;
    const uint8_t* __restrict row = f.bgr + static_cast<ptrdiff_t>(y) * f.bgrPitch;
    const uint8_t* __restrict above = y > 0 ? row - f.bgrPitch : row;
    const uint8_t* __restrict below = y + 1 < f.height ? row + f.bgrPitch : row;
    steps_.resize(2 * bytes + 3);
    activity_.resize(f.width);
    // steps_[i + 3]: the step from byte i to the same channel of the pixel on its right.
    uint8_t* __restrict right = steps_.data();
    right[0] = right[1] = right[2] = 0;
    right[bytes] = right[bytes + 1] = right[bytes + 2] = 0;
    for (size_t i = 0; i + 3 < bytes; ++i) {
        right[i + 3] = AbsDiff(row[i], row[i + 3]);
    }
    // Then per byte the largest of its four steps, and per pixel the largest of its bytes'.
    uint8_t* __restrict most = steps_.data() + bytes + 3;
    for (size_t i = 0; i < bytes; ++i) {
        const uint8_t across = std::max(right[i], right[i + 3]);
        const uint8_t vertical = std::max(AbsDiff(row[i], above[i]), AbsDiff(row[i], below[i]));
        most[i] = std::max(across, vertical);
    }
    uint8_t* __restrict activity = activity_.data();
    for (int x = 0; x < f.width; ++x) {
        const uint8_t* m = most + static_cast<size_t>(x) * 3;
        activity[x] = std::max(std::max(m[0], m[1]), m[2]);
    }
}

void FrameMapper::Map(const QuantizerFrame& f, const QuantizerFrame* previous) {
    const bool follow =
        previous != nullptr && previous->width == f.width && previous->height == f.height;
    constexpr int maxError = kMaxError * 16;
    constexpr int farOff = kFarOff * kFarOff;
    errNow_.assign((static_cast<size_t>(f.width) + 2) * 3, 0);
    errNext_.assign(errNow_.size(), 0);
    for (int y = 0; y < f.height; ++y) {
        const uint8_t* row = f.bgr + static_cast<ptrdiff_t>(y) * f.bgrPitch;
        uint8_t* out = f.indices + static_cast<ptrdiff_t>(y) * f.indexPitch;
        const uint8_t* wasRow =
            follow ? previous->bgr + static_cast<ptrdiff_t>(y) * previous->bgrPitch : nullptr;
        const uint8_t* before =
            follow ? previous->indices + static_cast<ptrdiff_t>(y) * previous->indexPitch : nullptr;
        if (dither_) {
            MeasureActivity(f, y);
        }
        const bool leftToRight = (y & 1) == 0;
        const int step = leftToRight ? 1 : -1;
        std::fill(errNext_.begin(), errNext_.end(), 0);
        for (int i = 0; i < f.width; ++i) {
            const int x = leftToRight ? i : f.width - 1 - i;
            const uint8_t* p = row + x * 3;
            // A still pixel keeps its index and with it the previous frame's dither pattern;
            // it passes no error on.
            if (wasRow != nullptr && p[0] == wasRow[x * 3] && p[1] == wasRow[x * 3 + 1] &&
                p[2] == wasRow[x * 3 + 2]) {
                out[x] = before[x];
                continue;
            }
            const int src[3] = {p[2], p[1], p[0]};
            int plainDistance = 0;
            const int plain = nearest_.Find(src[0], src[1], src[2], &plainDistance);
            int index = plain;
            int distance = plainDistance;
            int want[3] = {src[0], src[1], src[2]};
            int strength = 0;
            if (dither_) {
                const int coarse = coarseness_[std::min(plainDistance, kCoarseSteps - 1)];
                strength = (flatness_[activity_[x]] * coarse) >> 4;
            }
            if (strength > 0) {
                const int* e = &errNow_[(x + 1) * 3];
                for (int ch = 0; ch < 3; ++ch) {
                    want[ch] = std::clamp(
                        src[ch] + RoundSixteenths(std::clamp(e[ch], -maxError, maxError)), 0, 255);
                }
                if (want[0] != src[0] || want[1] != src[1] || want[2] != src[2]) {
                    index = nearest_.Find(want[0], want[1], want[2], &distance);
                    if (NearestColour::Distance(src[0], src[1], src[2], palette_[index]) > farOff) {
                        // Too far from the pixel's own colour: a speckle.
                        index = plain;
                        distance = plainDistance;
                        want[0] = src[0], want[1] = src[1], want[2] = src[2];
                    }
                }
            }
            if (before != nullptr && before[x] != index &&
                NearestColour::Distance(want[0], want[1], want[2], palette_[before[x]]) <=
                    distance + kTieMargin) {
                index = before[x];
            }
            out[x] = static_cast<uint8_t>(index);
            if (strength == 0) {
                continue;
            }
            const uint32_t c = palette_[index];
            const int got[3] = {static_cast<int>((c >> 16) & 0xFF),
                                static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
            int* ahead = &errNow_[(x + 1 + step) * 3];
            int* under = &errNext_[(x + 1) * 3];
            int* underAhead = &errNext_[(x + 1 + step) * 3];
            int* underBehind = &errNext_[(x + 1 - step) * 3];
            for (int ch = 0; ch < 3; ++ch) {
                // In sixteenths of a level; the four parts add up to the whole error.
                const int err = (want[ch] - got[ch]) * strength;
                const int toAhead = err * 7 / 16;
                const int toUnderBehind = err * 3 / 16;
                const int toUnder = err * 5 / 16;
                ahead[ch] += toAhead;
                underBehind[ch] += toUnderBehind;
                under[ch] += toUnder;
                underAhead[ch] += err - toAhead - toUnderBehind - toUnder;
            }
        }
        std::swap(errNow_, errNext_);
    }
}
