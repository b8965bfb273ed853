#include "modules/imagelib/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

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
    const double scale = static_cast<double>(dstSize) / srcSize;
    const double stretch = scale < 1.0 ? 1.0 / scale : 1.0;
    const double support = 2.0 * stretch;
    c.taps = static_cast<int>(std::ceil(support)) * 2 + 1;
    c.first.resize(dstSize);
    c.weights.assign(static_cast<size_t>(dstSize) * c.taps, 0);
    std::vector<double> w(c.taps);
    for (int d = 0; d < dstSize; ++d) {
        const double centre = (d + 0.5) / scale - 0.5;
        const int first = static_cast<int>(std::floor(centre - support)) + 1;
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
            folded[s - lo] += w[t] / sum;
        }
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

inline uint8_t Clamp8(int v) {
    v = (v + (kWeightOne >> 1)) >> kWeightBits;
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// One output row from a row of the intermediate picture, `channels` known at compile time so
// the channel loop unrolls.
template <int channels>
void ResampleRow(const uint8_t* in, uint8_t* out, int dstWidth, int lastX,
                 const Contributions& across) {
    for (int d = 0; d < dstWidth; ++d) {
        const int16_t* w = &across.weights[static_cast<size_t>(d) * across.taps];
        const int first = across.first[d];
        const int taps = std::min(across.taps, lastX - first + 1);
        const uint8_t* p = in + static_cast<size_t>(first) * channels;
        int acc[channels] = {};
        for (int t = 0; t < taps; ++t) {
            for (int ch = 0; ch < channels; ++ch) {
                acc[ch] += w[t] * p[t * channels + ch];
            }
        }
        for (int ch = 0; ch < channels; ++ch) {
            out[d * channels + ch] = Clamp8(acc[ch]);
        }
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

    // Vertical pass first, whole rows at a time along memory (this part vectorises well), into an
    // intermediate picture of srcWidth × dstHeight.
    const size_t rowBytes = static_cast<size_t>(srcWidth) * channels;
    std::vector<uint8_t> mid(rowBytes * dstHeight);
    std::vector<int> acc(rowBytes);
    const int lastY = srcHeight - 1;
    for (int d = 0; d < dstHeight; ++d) {
        const int16_t* w = &down.weights[static_cast<size_t>(d) * down.taps];
        const int first = down.first[d];
        const int taps = std::min(down.taps, lastY - first + 1);
        std::fill(acc.begin(), acc.end(), 0);
        for (int t = 0; t < taps; ++t) {
            const int wt = w[t];
            if (wt == 0) {
                continue;
            }
            const uint8_t* in = src + static_cast<size_t>(first + t) * srcPitch;
            for (size_t i = 0; i < rowBytes; ++i) {
                acc[i] += wt * in[i];
            }
        }
        uint8_t* out = mid.data() + rowBytes * d;
        for (size_t i = 0; i < rowBytes; ++i) {
            out[i] = Clamp8(acc[i]);
        }
    }

    // Horizontal pass.
    for (int y = 0; y < dstHeight; ++y) {
        const uint8_t* in = mid.data() + rowBytes * y;
        uint8_t* out = dst + static_cast<size_t>(y) * dstPitch;
        if (channels == 3) {
            ResampleRow<3>(in, out, dstWidth, srcWidth - 1, across);
        } else {
            ResampleRow<1>(in, out, dstWidth, srcWidth - 1, across);
        }
    }
    return true;
}
