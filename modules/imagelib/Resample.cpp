// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/imagelib/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Weights are fixed point with 14 fractional bits, so kWeightOne (16384) stands for 1.0. Each
// weight must fit int16_t for the SSE2 multiply, which leaves room for folded weights a little
// above 1 and for the negative lobes.
constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

// Catmull-Rom cubic: 1 at distance 0, 0 at every other whole distance, negative between 1 and 2,
// and 0 from 2 on. For example, 0.5 gives 0.5625 and 1.5 gives −0.0625.
double CatmullRom(double x) {
    x = std::fabs(x);
    if (x < 1.0) {
        return (1.5 * x - 2.5) * x * x + 1.0;
    }
    if (x < 2.0) {
        return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    }
    return 0.0;
}

// For every destination position: the first source position and its fixed-point weights.
struct Contributions {
    int taps = 0;
    std::vector<int> first;
    std::vector<int16_t> weights;  // taps per destination position
};

Contributions MakeContributions(int srcSize, int dstSize) {
    Contributions c;
    // When shrinking, the kernel is stretched by the reduction factor so it spans enough source
    // pixels. Shrinking 100 to 40 gives scale 0.4, stretch 2.5, support 5 and 11 taps; enlarging
    // keeps stretch 1, support 2 and 5 taps.
    const double scale = static_cast<double>(dstSize) / srcSize;
    const double stretch = scale < 1.0 ? 1.0 / scale : 1.0;
    const double support = 2.0 * stretch;
    c.taps = static_cast<int>(std::ceil(support)) * 2 + 1;
    c.first.resize(dstSize);
    c.weights.assign(static_cast<size_t>(dstSize) * c.taps, 0);
    std::vector<double> w(c.taps);
    for (int d = 0; d < dstSize; ++d) {
        // This is the centre of destination pixel d in source coordinates, and the first tap that
        // can fall inside the support. With scale 0.4, d = 0 gives centre 0.75 and first −4, so
        // taps −4..6 are weighed.
        const double centre = (d + 0.5) / scale - 0.5;
        const int first = static_cast<int>(std::floor(centre - support)) + 1;
        // The sampled kernel does not add up to exactly 1; dividing each tap by this sum below
        // makes it do so.
        double sum = 0.0;
        for (int t = 0; t < c.taps; ++t) {
            w[t] = CatmullRom((first + t - centre) / stretch);
            sum += w[t];
        }
        // Taps beyond the edges fold onto the edge pixel, so edges keep their colour.
        std::vector<double> folded(c.taps, 0.0);
        const int lo = std::clamp(first, 0, srcSize - 1);
        const int hi = std::clamp(first + c.taps - 1, 0, srcSize - 1);
        for (int t = 0; t < c.taps; ++t) {
            const int s = std::clamp(first + t, 0, srcSize - 1);
            // Each clamped tap lands at index s − lo, between 0 and hi − lo. In the example above,
            // taps −4..0 all add onto source pixel 0.
            folded[s - lo] += w[t] / sum;
        }
        // The stored first row is always inside the source. Weights past hi − lo stay 0 from the
        // assign above, which lets FilterRows trim those taps.
        c.first[d] = lo;
        int total = 0;
        int biggest = 0;
        for (int t = 0; t <= hi - lo; ++t) {
            const int v = static_cast<int>(std::lround(folded[t] * kWeightOne));
            c.weights[static_cast<size_t>(d) * c.taps + t] = static_cast<int16_t>(v);
            total += v;
            if (v > c.weights[static_cast<size_t>(d) * c.taps + biggest]) {
                biggest = t;
            }
        }
        // Rounding must not change the overall brightness.
        c.weights[static_cast<size_t>(d) * c.taps + biggest] = static_cast<int16_t>(
            c.weights[static_cast<size_t>(d) * c.taps + biggest] + (kWeightOne - total));
    }
    return c;
}

// Adding half before the shift rounds to the nearest value: 200 × 16384 + 8192 shifted by 14 gives
// 200. The clamp is needed because negative lobes can overshoot below 0 or above 255 near sharp
// edges.
inline uint8_t Clamp8(int v) {
    v = (v + (kWeightOne >> 1)) >> kWeightBits;
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Filters whole rows: destination row d is the weighted sum of source rows first[d] onwards,
// `bytes` bytes each. Every byte is treated alike, so the channels need no care here.
void FilterRows(const uint8_t* src, ptrdiff_t srcPitch, int srcRows, size_t bytes,
                const Contributions& c, int dstRows, uint8_t* dst, ptrdiff_t dstPitch) {
    std::vector<int> acc(bytes);
    for (int d = 0; d < dstRows; ++d) {
        const int16_t* w = &c.weights[static_cast<size_t>(d) * c.taps];
        const int first = c.first[d];
        // Taps past the last source row are dropped so no row outside the picture is read. They
        // all have weight 0, since folding moved that weight onto the last row.
        const int taps = std::min(c.taps, srcRows - first);
        const uint8_t* in = src + static_cast<ptrdiff_t>(first) * srcPitch;
        uint8_t* out = dst + static_cast<ptrdiff_t>(d) * dstPitch;
        size_t i = 0;
#if defined(__SSE2__)
        // Two taps at a time: pairs of 16-bit pixels times pairs of weights, summed in 32 bits.
        const __m128i zero = _mm_setzero_si128();
        const __m128i half = _mm_set1_epi32(kWeightOne >> 1);
        // Each pass handles 16 bytes, widened to 16 bits. Interleaving row A with row B lets
        // _mm_madd_epi16 give a·weightA + b·weightB per byte in 32 bits; the uint16_t casts keep
        // the bit pattern of negative weights, which madd reads as signed. With an odd tap count,
        // the last tap pairs with itself at weight 0.
        for (; i + 16 <= bytes; i += 16) {
            __m128i sum[4] = {zero, zero, zero, zero};
            for (int t = 0; t < taps; t += 2) {
                const bool pair = t + 1 < taps;
                const uint8_t* rowA = in + static_cast<ptrdiff_t>(t) * srcPitch + i;
                const uint8_t* rowB = pair ? rowA + srcPitch : rowA;
                const uint32_t weightA = static_cast<uint16_t>(w[t]);
                const uint32_t weightB = pair ? static_cast<uint16_t>(w[t + 1]) : 0u;
                const __m128i weights = _mm_set1_epi32(static_cast<int>(weightA | (weightB << 16)));
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowA));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowB));
                const __m128i aLow = _mm_unpacklo_epi8(a, zero);
                const __m128i aHigh = _mm_unpackhi_epi8(a, zero);
                const __m128i bLow = _mm_unpacklo_epi8(b, zero);
                const __m128i bHigh = _mm_unpackhi_epi8(b, zero);
                // sum[0] to sum[3] hold bytes 0–3, 4–7, 8–11 and 12–15, so the packs below put
                // them back in order.
                sum[0] =
                    _mm_add_epi32(sum[0], _mm_madd_epi16(_mm_unpacklo_epi16(aLow, bLow), weights));
                sum[1] =
                    _mm_add_epi32(sum[1], _mm_madd_epi16(_mm_unpackhi_epi16(aLow, bLow), weights));
                sum[2] = _mm_add_epi32(sum[2],
                                       _mm_madd_epi16(_mm_unpacklo_epi16(aHigh, bHigh), weights));
                sum[3] = _mm_add_epi32(sum[3],
                                       _mm_madd_epi16(_mm_unpackhi_epi16(aHigh, bHigh), weights));
            }
            for (__m128i& s : sum) {
                s = _mm_srai_epi32(_mm_add_epi32(s, half), kWeightBits);
            }
            // Saturating packs clamp to 0..255 as Clamp8 does.
            const __m128i packed =
                _mm_packus_epi16(_mm_packs_epi32(sum[0], sum[1]), _mm_packs_epi32(sum[2], sum[3]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
        }
#endif
        // The plain-int path covers the bytes left after the 16-byte passes, or every byte when
        // SSE2 is absent.
        if (i < bytes) {
            std::fill(acc.begin() + static_cast<ptrdiff_t>(i), acc.end(), 0);
            for (int t = 0; t < taps; ++t) {
                const int wt = w[t];
                const uint8_t* row = in + static_cast<ptrdiff_t>(t) * srcPitch;
                for (size_t k = i; k < bytes; ++k) {
                    acc[k] += wt * row[k];
                }
            }
            for (size_t k = i; k < bytes; ++k) {
                out[k] = Clamp8(acc[k]);
            }
        }
    }
}

// Swaps rows and columns of a picture of `channels`-byte pixels.
template <int channels>
void Transpose(const uint8_t* src, int width, int height, ptrdiff_t srcPitch, uint8_t* dst,
               ptrdiff_t dstPitch) {
    // Source row y becomes destination column y: pixel x goes to row x at offset y × channels,
    // with its channels kept together.
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = src + static_cast<ptrdiff_t>(y) * srcPitch;
        uint8_t* out = dst + static_cast<ptrdiff_t>(y) * channels;
        for (int x = 0; x < width; ++x) {
            for (int ch = 0; ch < channels; ++ch) {
                out[static_cast<ptrdiff_t>(x) * dstPitch + ch] = in[x * channels + ch];
            }
        }
    }
}

void TransposeAny(int channels, const uint8_t* src, int width, int height, ptrdiff_t srcPitch,
                  uint8_t* dst, ptrdiff_t dstPitch) {
    if (channels == 3) {
        Transpose<3>(src, width, height, srcPitch, dst, dstPitch);
    } else {
        Transpose<1>(src, width, height, srcPitch, dst, dstPitch);
    }
}

}  // namespace

bool ResamplePlane(const uint8_t* src, int srcWidth, int srcHeight, int srcPitch, int channels,
                   uint8_t* dst, int dstWidth, int dstHeight, int dstPitch) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0 ||
        (channels != 1 && channels != 3)) {
        return false;
    }
    const Contributions across = MakeContributions(srcWidth, dstWidth);
    const Contributions down = MakeContributions(srcHeight, dstHeight);

    // Down first, into srcWidth × dstHeight. Then the same row filter across, on the picture
    // turned on its side (its rows are then the columns), and turned back.
    const size_t rowBytes = static_cast<size_t>(srcWidth) * channels;
    // Example: shrinking a 100 × 80 RGB picture to 40 × 30. mid holds 30 rows of 300 bytes; side
    // holds 100 rows of 90 bytes, one per column; the across pass reduces these to 40 rows, which
    // turn back into 30 rows of 40 pixels in dst.
    std::vector<uint8_t> mid(rowBytes * dstHeight);
    FilterRows(src, srcPitch, srcHeight, rowBytes, down, dstHeight, mid.data(),
               static_cast<ptrdiff_t>(rowBytes));
    const size_t columnBytes = static_cast<size_t>(dstHeight) * channels;
    std::vector<uint8_t> side(columnBytes * srcWidth);
    TransposeAny(channels, mid.data(), srcWidth, dstHeight, static_cast<ptrdiff_t>(rowBytes),
                 side.data(), static_cast<ptrdiff_t>(columnBytes));
    std::vector<uint8_t> sideOut(columnBytes * dstWidth);
    // Here the rows are the original columns, so srcWidth rows are filtered with the across
    // contributions.
    FilterRows(side.data(), static_cast<ptrdiff_t>(columnBytes), srcWidth, columnBytes, across,
               dstWidth, sideOut.data(), static_cast<ptrdiff_t>(columnBytes));
    TransposeAny(channels, sideOut.data(), dstHeight, dstWidth, static_cast<ptrdiff_t>(columnBytes),
                 dst, dstPitch);
    return true;
}
