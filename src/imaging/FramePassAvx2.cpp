// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/FramePassAvx2.h"

// Built with -mavx2: nothing here may come from a header's inline functions or templates with
// external linkage, whose AVX2 copies could stand in for the plain ones elsewhere in the program
// (the pixel rules' header keeps its copies private to each source file).
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// The AVX2 pass is compiled only for x86. Elsewhere the empty stub below satisfies the linker.
#define ZEMRA_HAVE_AVX2_PASS 1
#endif

#if defined(ZEMRA_HAVE_AVX2_PASS)

#include "imaging/FramePixel.h"

namespace {

// The eight-pixel form of the SSE2 pass, kept in one value. The scalar rule handles the pixels
// left at the ends of rows.
struct Pass {
    bool gray;
    bool tint;
    FramePixelRule scalar;
    __m256i grayWeights;
    __m256i tintTerm;
    __m256i tintKeep;
    __m256i zero;
    __m256i opaque;
    __m256i c128;
    __m256i c255;
    // AVX2 byte and 32-bit shuffles stay within each 128-bit half, so reversing eight pixels
    // across both halves needs this full permute index, 7 down to 0.
    __m256i reverse;

    __attribute__((always_inline)) static __m256i Div255(__m256i t) {
        return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
    }

    __attribute__((always_inline)) __m256i Gray(__m256i px) const {
        // The unpacks, madd and shuffles work within each 128-bit half. Half 0 sums pixels 0 to 3
        // and half 1 sums pixels 4 to 7, exactly as the four-pixel code does, so the pixel order
        // holds.
        const __m256i lo = _mm256_madd_epi16(_mm256_unpacklo_epi8(px, zero), grayWeights);
        const __m256i hi = _mm256_madd_epi16(_mm256_unpackhi_epi8(px, zero), grayWeights);
        const __m256i sumLo = _mm256_add_epi32(lo, _mm256_srli_epi64(lo, 32));
        const __m256i sumHi = _mm256_add_epi32(hi, _mm256_srli_epi64(hi, 32));
        const __m256i packed =
            _mm256_unpacklo_epi64(_mm256_shuffle_epi32(sumLo, _MM_SHUFFLE(3, 3, 2, 0)),
                                  _mm256_shuffle_epi32(sumHi, _MM_SHUFFLE(3, 3, 2, 0)));
        const __m256i g = _mm256_srli_epi32(packed, kGrayShift);
        return _mm256_or_si256(_mm256_or_si256(g, _mm256_slli_epi32(g, 8)),
                               _mm256_slli_epi32(g, 16));
    }

    __attribute__((always_inline)) __m256i Tint(__m256i px) const {
        const __m256i lo = _mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(px, zero), tintKeep), tintTerm);
        const __m256i hi = _mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(px, zero), tintKeep), tintTerm);
        // packus also packs each half separately: lo holds pixels 0, 1 and 4, 5, and hi holds 2, 3
        // and 6, 7, so the result comes back in order 0 to 7.
        return _mm256_packus_epi16(Div255(lo), Div255(hi));
    }

    __attribute__((always_inline)) static __m256i SpreadAlpha(__m256i v16) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v16, _MM_SHUFFLE(3, 3, 3, 3)),
                                      _MM_SHUFFLE(3, 3, 3, 3));
    }

    __attribute__((always_inline)) __m256i Over(__m256i px, __m256i ov) const {
        const __m256i alphas = _mm256_and_si256(ov, opaque);
        // testz is true when ov AND the alpha mask is all zero, meaning every alpha byte is 0.
        if (_mm256_testz_si256(ov, opaque)) {
            return px;  // all eight clear
        }
        // The byte mask has 32 bits, all set only when every pixel's alpha byte equals the mask.
        if (static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, opaque))) ==
            0xFFFFFFFFu) {
            return ov;  // all eight solid
        }
        const __m256i ovLo = _mm256_unpacklo_epi8(ov, zero);
        const __m256i ovHi = _mm256_unpackhi_epi8(ov, zero);
        const __m256i aLo = SpreadAlpha(ovLo);
        const __m256i aHi = SpreadAlpha(ovHi);
        const __m256i lo = _mm256_add_epi16(
            _mm256_add_epi16(
                _mm256_mullo_epi16(ovLo, aLo),
                _mm256_mullo_epi16(_mm256_unpacklo_epi8(px, zero), _mm256_sub_epi16(c255, aLo))),
            c128);
        const __m256i hi = _mm256_add_epi16(
            _mm256_add_epi16(
                _mm256_mullo_epi16(ovHi, aHi),
                _mm256_mullo_epi16(_mm256_unpackhi_epi8(px, zero), _mm256_sub_epi16(c255, aHi))),
            c128);
        return _mm256_packus_epi16(Div255(lo), Div255(hi));
    }

    // The gray and tint choices are template constants, so their branches vanish from the inner
    // loop; only the scene check stays a runtime test.
    template <bool kGray, bool kTint>
    __attribute__((always_inline)) __m256i Eight(__m256i px, const uint32_t* ov) const {
        if (kGray) {
            px = Gray(px);
        }
        if (kTint) {
            px = Tint(px);
        }
        if (ov != nullptr) {
            px = Over(px, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ov)));
        }
        return _mm256_or_si256(px, opaque);
    }
};

// Works like the four-pixel row: blocks of eight, then up to 7 pixels left for the scalar rule.
// When mirroring, up to 15 middle pixels are left.
template <bool kGray, bool kTint>
__attribute__((always_inline)) inline void Row(const Pass& pass, uint32_t* row, int width,
                                               bool mirror, const SceneRow& ov) {
    uint32_t scratchA[8];
    uint32_t scratchB[8];
    if (!mirror) {
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            __m256i* p = reinterpret_cast<__m256i*>(row + x);
            _mm256_storeu_si256(
                p, pass.Eight<kGray, kTint>(_mm256_loadu_si256(p), ov.Block<8>(x, scratchA)));
        }
        ProcessRowPixels(row, false, ov, pass.scalar, x, width);
        return;
    }
    int i = 0;
    int j = width - 8;
    // With width 20, the pass i = 0, j = 12 runs; then i = 8 and j = 4 stop the loop, and [8, 12)
    // is mirrored around the centre at 10 by the scalar rule.
    for (; i + 8 <= j; i += 8, j -= 8) {
        __m256i* left = reinterpret_cast<__m256i*>(row + i);
        __m256i* right = reinterpret_cast<__m256i*>(row + j);
        const __m256i l = _mm256_loadu_si256(left);
        const __m256i r = _mm256_loadu_si256(right);
        _mm256_storeu_si256(left,
                            pass.Eight<kGray, kTint>(_mm256_permutevar8x32_epi32(r, pass.reverse),
                                                     ov.Block<8>(i, scratchA)));
        _mm256_storeu_si256(right,
                            pass.Eight<kGray, kTint>(_mm256_permutevar8x32_epi32(l, pass.reverse),
                                                     ov.Block<8>(j, scratchB)));
    }
    ProcessRowPixels(row, true, ov, pass.scalar, i, j + 8);
}

template <bool kGray, bool kTint>
void Rows(const Pass& shared, unsigned char* bgrx, int width, int height, int strideBytes,
          bool mirror, const uint32_t* overlay, int overlayColumns, int overlayHeight,
          int overlayStridePx) {
    // A private copy whose address never escapes, so its constants stay in registers (stores
    // through the vector pointers could otherwise alias them).
    const Pass pass = shared;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bgrx + static_cast<long>(y) * strideBytes);
        SceneRow ov;
        // Frame rows below the scene get an empty SceneRow, so they draw no scene.
        if (overlay != nullptr && y < overlayHeight) {
            ov.pixels = overlay + static_cast<long>(y) * overlayStridePx;
            ov.width = overlayColumns;
        }
        Row<kGray, kTint>(pass, row, width, mirror, ov);
    }
}

}  // namespace

void ApplyFrameEffectsAvx2(unsigned char* bgrx, int width, int height, int strideBytes,
                           bool grayscale, bool mirror, uint32_t tintArgb, const uint32_t* overlay,
                           int overlayWidth, int overlayHeight, int overlayStridePx) {
    Pass pass;
    pass.gray = grayscale;
    // Tint follows the same rule as HasFrameWork: alpha 0 means no wash.
    pass.tint = (tintArgb >> 24) != 0;
    pass.scalar = FramePixelRule{grayscale, tintArgb};
    const short wr = kGrayRedWeight;
    const short wg = kGrayGreenWeight;
    const short wb = kGrayBlueWeight;
    // Highest lane first: each pixel's lanes run, from low to high, blue, green, red and x,
    // matching the widened BGRx bytes.
    pass.grayWeights = _mm256_set_epi16(0, wr, wg, wb, 0, wr, wg, wb, 0, wr, wg, wb, 0, wr, wg, wb);
    const uint32_t a = tintArgb >> 24;
    const short tb = WashTerm(tintArgb, 0);
    const short tg = WashTerm(tintArgb, 8);
    const short tr = WashTerm(tintArgb, 16);
    pass.tintTerm = _mm256_set_epi16(0, tr, tg, tb, 0, tr, tg, tb, 0, tr, tg, tb, 0, tr, tg, tb);
    pass.tintKeep = _mm256_set1_epi16(static_cast<short>(255 - a));
    pass.zero = _mm256_setzero_si256();
    pass.opaque = _mm256_set1_epi32(static_cast<int>(kFrameOpaque));
    pass.c128 = _mm256_set1_epi16(128);
    pass.c255 = _mm256_set1_epi16(255);
    pass.reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    // The scene columns are clipped to the frame width, so a wider scene is never read past the
    // frame's row.
    const int overlayColumns = overlayWidth < width ? overlayWidth : width;
    // One of four builds is chosen by the flags. For example, with grayscale off and tint alpha
    // 0x80, Rows<false, true> runs.
    auto* rows = pass.gray ? (pass.tint ? Rows<true, true> : Rows<true, false>)
                           : (pass.tint ? Rows<false, true> : Rows<false, false>);
    rows(pass, bgrx, width, height, strideBytes, mirror, overlay, overlayColumns, overlayHeight,
         overlayStridePx);
    // Clears the upper halves of the YMM registers before returning to code built without AVX,
    // which avoids the cost of switching between the two kinds of instructions.
    _mm256_zeroupper();
}

#else

// Never reached there, because FramePassAvx2Available returns false outside x86.
void ApplyFrameEffectsAvx2(unsigned char*, int, int, int, bool, bool, uint32_t, const uint32_t*,
                           int, int, int) {}

#endif
