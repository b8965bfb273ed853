// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/FramePass.h"

#include "imaging/FramePassAvx2.h"
#include "imaging/FramePixel.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)

// Four pixels at a time.
struct VectorPixels {
    bool gray;
    bool tint;
    // _mm_set_epi16 takes the highest lane first, so each pixel's four 16-bit lanes hold, from low
    // to high, the weights for blue, green, red and x. That is the order of its bytes once they
    // are widened.
    __m128i grayWeights;  // blue, green, red and 0 weights per pixel
    __m128i tintTerm;     // tint × alpha + 128 per 16-bit channel
    __m128i tintKeep;     // 255 − alpha
    __m128i zero;
    __m128i opaque;
    __m128i alphaMask;
    __m128i c128;
    __m128i c255;

    VectorPixels(bool grayOn, uint32_t tintArgb) {
        gray = grayOn;
        const uint32_t a = tintArgb >> 24;
        // A tint with alpha 0 would leave every pixel as it was, so it is skipped entirely.
        tint = a != 0;
        const short wr = kGrayRedWeight;
        const short wg = kGrayGreenWeight;
        const short wb = kGrayBlueWeight;
        grayWeights = _mm_set_epi16(0, wr, wg, wb, 0, wr, wg, wb);
        const short tr = WashTerm(tintArgb, 16);
        const short tg = WashTerm(tintArgb, 8);
        const short tb = WashTerm(tintArgb, 0);
        tintTerm = _mm_set_epi16(0, tr, tg, tb, 0, tr, tg, tb);
        tintKeep = _mm_set1_epi16(static_cast<short>(255 - a));
        zero = _mm_setzero_si128();
        // The same mask both selects the x (alpha) byte in Over and sets it on every processed
        // pixel in operator().
        opaque = _mm_set1_epi32(static_cast<int>(kFrameOpaque));
        alphaMask = opaque;
        c128 = _mm_set1_epi16(128);
        c255 = _mm_set1_epi16(255);
    }

    // Swaps four pixels end for end: lane 0 takes pixel 3, and so on. The mirror loop uses this on
    // whole blocks.
    static __m128i Reverse(__m128i v) { return _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3)); }

    // (t + (t >> 8)) >> 8 on 16-bit lanes: t / 255 rounded, t already holding the +128.
    static __m128i Div255(__m128i t) {
        // The 16-bit lanes cannot overflow: t is at most 255 × 255 + 128 = 65153, and adding t >>
        // 8 gives 65407. For example, t = 200 × 255 + 128 = 51128 gives (51128 + 199) >> 8 = 200.
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    }

    __m128i Gray(__m128i px) const {
        // madd multiplies the 16-bit lanes and adds neighbouring pairs, so each pixel leaves
        // blue×wb + green×wg in one 32-bit lane and red×wr + x×0 in the next.
        const __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi8(px, zero), grayWeights);
        const __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi8(px, zero), grayWeights);
        // Each pixel left two partial sums in neighbouring 32-bit lanes.
        const __m128i sumLo = _mm_add_epi32(lo, _mm_srli_epi64(lo, 32));
        const __m128i sumHi = _mm_add_epi32(hi, _mm_srli_epi64(hi, 32));
        // Shuffle 3,3,2,0 moves the two pixel sums of each half into lanes 0 and 1. The 64-bit
        // unpack then puts all four sums in pixel order.
        const __m128i packed =
            _mm_unpacklo_epi64(_mm_shuffle_epi32(sumLo, _MM_SHUFFLE(3, 3, 2, 0)),
                               _mm_shuffle_epi32(sumHi, _MM_SHUFFLE(3, 3, 2, 0)));
        const __m128i g = _mm_srli_epi32(packed, kGrayShift);
        // The gray value is copied into the blue, green and red bytes. The x byte stays 0 until
        // operator() sets it.
        return _mm_or_si128(_mm_or_si128(g, _mm_slli_epi32(g, 8)), _mm_slli_epi32(g, 16));
    }

    __m128i Tint(__m128i px) const {
        const __m128i lo =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), tintKeep), tintTerm);
        const __m128i hi =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), tintKeep), tintTerm);
        return _mm_packus_epi16(Div255(lo), Div255(hi));
    }

    static __m128i SpreadAlpha(__m128i v16) {
        // Copies 16-bit lane 3 (alpha) into all four lanes of each pixel, so each channel is
        // weighted by its own pixel's alpha.
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v16, _MM_SHUFFLE(3, 3, 3, 3)),
                                   _MM_SHUFFLE(3, 3, 3, 3));
    }

    __m128i Over(__m128i px, __m128i ov) const {
        const __m128i alphas = _mm_and_si128(ov, alphaMask);
        const int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero));
        // These shortcuts give the same bytes as the formula below. With alpha 0, (px × 255 + 128)
        // / 255 = px; with alpha 255, the result is ov.
        if (transparent == 0xFFFF) {
            return px;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaMask)) == 0xFFFF) {
            return ov;
        }
        const __m128i ovLo = _mm_unpacklo_epi8(ov, zero);
        const __m128i ovHi = _mm_unpackhi_epi8(ov, zero);
        const __m128i aLo = SpreadAlpha(ovLo);
        const __m128i aHi = SpreadAlpha(ovHi);
        // ov × a + px × (255 − a) + 128 is at most 65153, so it fits an unsigned 16-bit lane
        // before Div255.
        const __m128i lo = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(ovLo, aLo),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), _mm_sub_epi16(c255, aLo))),
            c128);
        const __m128i hi = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(ovHi, aHi),
                          _mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), _mm_sub_epi16(c255, aHi))),
            c128);
        return _mm_packus_epi16(Div255(lo), Div255(hi));
    }

    // The steps run gray, then tint, then scene. Mirroring has already happened in the row loop,
    // so the scene is drawn unmirrored over the mirrored frame.
    __m128i operator()(__m128i px, const uint32_t* ov) const {
        if (gray) {
            px = Gray(px);
        }
        if (tint) {
            px = Tint(px);
        }
        // A null block pointer leaves these four pixels without a scene.
        if (ov != nullptr) {
            px = Over(px, _mm_loadu_si128(reinterpret_cast<const __m128i*>(ov)));
        }
        return _mm_or_si128(px, opaque);
    }
};

void ProcessRowVector(uint32_t* row, int width, bool mirror, const SceneRow& ov,
                      const VectorPixels& v, const FramePixelRule& f) {
    uint32_t scratchA[4];
    uint32_t scratchB[4];
    auto load = [](const uint32_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    auto store = [](uint32_t* p, __m128i x) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x); };
    if (!mirror) {
        int x = 0;
        // Whole blocks of four run here; the last 0 to 3 pixels go to the scalar rule from x to
        // width.
        for (; x + 4 <= width; x += 4) {
            store(row + x, v(load(row + x), ov.Block<4>(x, scratchA)));
        }
        ProcessRowPixels(row, false, ov, f, x, width);
        return;
    }
    int i = 0;
    // Mirroring pairs a block at each end. Both are loaded before either is stored, so each can
    // take the other's reversed pixels in place. The scene is read at the destination position.
    int j = width - 4;
    // i + 4 <= j keeps the two blocks from overlapping. With width 10, the pass i = 0, j = 6 runs;
    // then i = 4 and j = 2 stop the loop, leaving [4, 6) to swap around the centre at 5. With
    // width 3, j = −1, and the whole row goes to the scalar rule.
    for (; i + 4 <= j; i += 4, j -= 4) {
        const __m128i left = load(row + i);
        const __m128i right = load(row + j);
        store(row + i, v(VectorPixels::Reverse(right), ov.Block<4>(i, scratchA)));
        store(row + j, v(VectorPixels::Reverse(left), ov.Block<4>(j, scratchB)));
    }
    // The middle of the row (fewer than eight pixels) mirrors around the same centre.
    ProcessRowPixels(row, true, ov, f, i, j + 4);
}

#endif

}  // namespace

bool FramePassAvx2Available() {
#if defined(__x86_64__) || defined(__i386__)
    // The CPU data is initialised before it is queried. Outside x86 the answer is always false,
    // and the AVX2 stub is never called.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// A plain static flag, read on every pass; only tests change it.
bool& ForcedBaseline() {
    static bool forced = false;
    return forced;
}

void ForceBaselineFramePass(bool on) {
    ForcedBaseline() = on;
}

// A tint counts only with a nonzero alpha, and a null scene image counts as no scene.
bool HasFrameWork(const FrameEffects& effects) {
    return effects.grayscale || effects.mirror || (effects.tintArgb >> 24) != 0 ||
           (effects.overlay != nullptr && !effects.overlay->isNull());
}

void ApplyFrameEffects(uchar* bgrx, int width, int height, int strideBytes,
                       const FrameEffects& effects) {
    // When nothing is to be done the frame is left exactly as it came, x bytes included.
    if (bgrx == nullptr || width <= 0 || height <= 0 || strideBytes < width * 4 ||
        !HasFrameWork(effects)) {
        return;
    }
    const QImage* overlay = effects.overlay;
    // A scene in any other format is dropped rather than converted; the frame still gets its other
    // effects. SceneOf converts scenes to this format beforehand.
    if (overlay != nullptr && (overlay->isNull() || overlay->format() != QImage::Format_ARGB32)) {
        overlay = nullptr;
    }
    // The CPU is checked once, on the first call; the static is initialised only once even when
    // several threads call.
    static const bool avx2 = FramePassAvx2Available();
    if (avx2 && !ForcedBaseline()) {
        // The AVX2 pass takes the scene's stride in pixels. ARGB32 lines are whole pixels, so
        // dividing bytesPerLine by 4 is exact.
        ApplyFrameEffectsAvx2(
            bgrx, width, height, strideBytes, effects.grayscale, effects.mirror, effects.tintArgb,
            overlay != nullptr ? reinterpret_cast<const uint32_t*>(overlay->constBits()) : nullptr,
            overlay != nullptr ? overlay->width() : 0, overlay != nullptr ? overlay->height() : 0,
            overlay != nullptr ? overlay->bytesPerLine() / 4 : 0);
        return;
    }
    const FramePixelRule scalar{effects.grayscale, effects.tintArgb};
#if defined(__SSE2__)
    const VectorPixels vector(effects.grayscale, effects.tintArgb);
#endif
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bgrx + static_cast<size_t>(y) * strideBytes);
        SceneRow ov;
        // The scene sits at (0, 0). Frame rows below it get an empty SceneRow, and its width is
        // clipped to the frame's.
        if (overlay != nullptr && y < overlay->height()) {
            ov.pixels = reinterpret_cast<const uint32_t*>(overlay->constScanLine(y));
            ov.width = std::min(overlay->width(), width);
        }
#if defined(__SSE2__)
        ProcessRowVector(row, width, effects.mirror, ov, vector, scalar);
#else
        // Without SSE2, every pixel goes through the scalar rule.
        ProcessRowPixels(row, effects.mirror, ov, scalar, 0, width);
#endif
    }
}
