// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The pixel rules of the frame pass, written once for its plain and its AVX2 code: the gray
// weights, the wash and scene blend with its rounding, one pixel at a time, the scene's row, and
// the walk over part of a row (mirrored around the row's centre or not) that both use for what
// their blocks leave over.
//
// Everything here has internal linkage: the AVX2 source is built with -mavx2 and includes this
// too, and its copies must never stand in for the plain ones elsewhere in the program.
namespace {  // NOLINT(google-build-namespaces): one private copy per source file, on purpose

constexpr uint32_t kFrameOpaque = 0xFF000000u;

// gray = (R × 306 + G × 601 + B × 117) >> 10
constexpr int kGrayRedWeight = 306;
constexpr int kGrayGreenWeight = 601;
constexpr int kGrayBlueWeight = 117;
constexpr int kGrayShift = 10;

inline uint32_t GrayLevel(uint32_t r, uint32_t g, uint32_t b) {
    return (r * kGrayRedWeight + g * kGrayGreenWeight + b * kGrayBlueWeight) >> kGrayShift;
}

// round((over × alpha + under × (255 − alpha)) / 255): the +128 here, then (t + (t >> 8)) >> 8.
inline uint32_t BlendChannel(uint32_t over, uint32_t under, uint32_t alpha) {
    const uint32_t t = over * alpha + under * (255 - alpha) + 128;
    return (t + (t >> 8)) >> 8;
}

// The constant half of the wash's blend for the colour byte at shift: tint × alpha + 128 (fits
// 16 bits, as the vector code holds it).
inline int16_t WashTerm(uint32_t tintArgb, int shift) {
    return static_cast<int16_t>(((tintArgb >> shift) & 0xFF) * (tintArgb >> 24) + 128);
}

// One pixel: gray level, wash, scene pixel ov (ARGB, not premultiplied); the result is opaque.
struct FramePixelRule {
    bool gray = false;
    uint32_t tintArgb = 0;

    uint32_t operator()(uint32_t px, uint32_t ov) const {
        uint32_t b = px & 0xFF, g = (px >> 8) & 0xFF, r = (px >> 16) & 0xFF;
        if (gray) {
            b = g = r = GrayLevel(r, g, b);
        }
        const uint32_t tintAlpha = tintArgb >> 24;
        if (tintAlpha != 0) {
            b = BlendChannel(tintArgb & 0xFF, b, tintAlpha);
            g = BlendChannel((tintArgb >> 8) & 0xFF, g, tintAlpha);
            r = BlendChannel((tintArgb >> 16) & 0xFF, r, tintAlpha);
        }
        const uint32_t a = ov >> 24;
        if (a != 0) {
            b = BlendChannel(ov & 0xFF, b, a);
            g = BlendChannel((ov >> 8) & 0xFF, g, a);
            r = BlendChannel((ov >> 16) & 0xFF, r, a);
        }
        return kFrameOpaque | (r << 16) | (g << 8) | b;
    }
};

// The scene's pixels over one frame row: [0, width) or none; clear beyond.
struct SceneRow {
    const uint32_t* pixels = nullptr;
    int width = 0;

    uint32_t At(int x) const { return pixels != nullptr && x < width ? pixels[x] : 0; }

    // The scene for the kPixels pixels starting at x: the scene's own memory when all lie inside
    // it, a padded copy in scratch when some do, none when none do.
    template <int kPixels>
    const uint32_t* Block(int x, uint32_t* scratch) const {
        if (pixels == nullptr || x >= width) {
            return nullptr;
        }
        if (x + kPixels <= width) {
            return pixels + x;
        }
        for (int i = 0; i < kPixels; ++i) {
            scratch[i] = At(x + i);
        }
        return scratch;
    }
};

// Processes output positions [from, to) of a row one pixel at a time; mirrored, the pixels of
// [from, to) trade places around that span's centre.
template <typename Rule>
void ProcessRowPixels(uint32_t* row, bool mirror, const SceneRow& scene, const Rule& rule, int from,
                      int to) {
    if (!mirror) {
        for (int x = from; x < to; ++x) {
            row[x] = rule(row[x], scene.At(x));
        }
        return;
    }
    int lo = from;
    int hi = to - 1;
    for (; lo < hi; ++lo, --hi) {
        const uint32_t left = row[lo];
        row[lo] = rule(row[hi], scene.At(lo));
        row[hi] = rule(left, scene.At(hi));
    }
    if (lo == hi) {
        row[lo] = rule(row[lo], scene.At(lo));
    }
}

}  // namespace
