// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "modules/imagelib/ColourHistogram.h"
#include "modules/imagelib/NearestColour.h"
#include "modules/imagelib/PaletteQuantizer.h"
#include "modules/imagelib/Resample.h"

namespace {

int BruteForceDistance(const std::vector<uint32_t>& palette, int r, int g, int b) {
    int best = 1 << 30;
    for (const uint32_t c : palette) {
        best = std::min(best, NearestColour::Distance(r, g, b, c));
    }
    return best;
}

// The cell search must find an entry exactly as near as the nearest, for palettes that are
// sparse, dense, crowded into the dark corner or made of one entry, and for colours anywhere.
TEST(PaletteSearch, NearestEntryIsExact) {
    std::mt19937 random(7);
    auto byte = [&random](int limit) { return static_cast<uint32_t>(random() % limit); };
    struct Case {
        const char* name;
        int entries;
        int range;  // palette channels in 0..range-1
    };
    const Case cases[] = {{"one entry", 1, 256}, {"two", 2, 256},         {"sparse", 16, 256},
                          {"full", 256, 256},    {"dark crowd", 255, 24}, {"grey line", 200, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> palette;
        for (int i = 0; i < c.entries; ++i) {
            const uint32_t v = byte(c.range);
            palette.push_back(c.name == std::string("grey line")
                                  ? (v << 16) | (v << 8) | v
                                  : (byte(c.range) << 16) | (byte(c.range) << 8) | byte(c.range));
        }
        NearestColour nearest(palette);
        for (int k = 0; k < 20000; ++k) {
            // Half of the colours near the palette's range, half anywhere.
            const int limit = k % 2 == 0 ? std::min(256, c.range + 8) : 256;
            const int r = static_cast<int>(byte(limit)), g = static_cast<int>(byte(limit)),
                      b = static_cast<int>(byte(limit));
            int distance = -1;
            const int index = k % 3 == 0 ? nearest.FindOnce(r, g, b, &distance)
                                         : nearest.Find(r, g, b, &distance);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, c.entries);
            ASSERT_EQ(distance, NearestColour::Distance(r, g, b, palette[index]));
            ASSERT_EQ(distance, BruteForceDistance(palette, r, g, b)) << r << "," << g << "," << b;
        }
    }
}

// A histogram keeps every pixel: counts add up, and means and spreads are those of the pixels,
// whether colours stay apart or are gathered in cubes.
TEST(PaletteSearch, HistogramKeepsCountsMeansAndSpread) {
    std::mt19937 random(3);
    std::vector<uint8_t> bgr(64 * 48 * 3);
    for (uint8_t& v : bgr) {
        v = static_cast<uint8_t>(100 + random() % 8);
    }
    std::vector<uint8_t> indices(64 * 48);
    const std::vector<QuantizerFrame> frames = {{bgr.data(), 64 * 3, 64, 48, indices.data(), 64}};
    for (const size_t maxBins : {size_t(1) << 20, size_t(4)}) {
        std::vector<uint32_t> exact;
        const std::vector<HistogramBin> bins =
            ColourHistogram::Collect(frames, maxBins, 256, &exact);
        EXPECT_TRUE(exact.empty());  // 512 colours: more than a palette holds
        double count = 0, sum[3] = {0, 0, 0}, squares = 0;
        for (const HistogramBin& bin : bins) {
            count += bin.count;
            for (int ch = 0; ch < 3; ++ch) {
                sum[ch] += bin.count * bin.mean[ch];
                squares += bin.count * bin.mean[ch] * bin.mean[ch];
            }
            squares += bin.spread;
        }
        EXPECT_EQ(count, 64 * 48);
        double wantSum[3] = {0, 0, 0}, wantSquares = 0;
        for (size_t i = 0; i < bgr.size(); i += 3) {
            for (int ch = 0; ch < 3; ++ch) {
                const double v = bgr[i + 2 - ch];
                wantSum[ch] += v;
                wantSquares += v * v;
            }
        }
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_NEAR(sum[ch], wantSum[ch], 1e-3 * wantSum[ch]);
        }
        EXPECT_NEAR(squares, wantSquares, 1e-4 * wantSquares);
        std::set<uint32_t> colours, cubes;
        for (size_t i = 0; i < bgr.size(); i += 3) {
            colours.insert((bgr[i] << 16) | (bgr[i + 1] << 8) | bgr[i + 2]);
            cubes.insert(((bgr[i] >> 1) << 16) | ((bgr[i + 1] >> 1) << 8) | (bgr[i + 2] >> 1));
        }
        EXPECT_EQ(bins.size(), maxBins == 4 ? cubes.size() : colours.size());
    }
}

// Resampling a picture whose channels are linear in x and y gives that plane back inside the
// picture (the filter reproduces straight ramps), for sizes whose rows do and do not fill the
// vector registers, shrinking and enlarging, with one and with three channels.
TEST(PaletteSearch, ResamplingKeepsLinearRamps) {
    struct Case {
        int srcWidth, srcHeight, dstWidth, dstHeight;
    };
    const Case cases[] = {{640, 480, 320, 240}, {37, 29, 13, 11}, {33, 17, 80, 40}, {5, 90, 7, 31}};
    for (const Case& c : cases) {
        for (const int channels : {1, 3}) {
            SCOPED_TRACE(testing::Message()
                         << c.srcWidth << "x" << c.srcHeight << " -> " << c.dstWidth << "x"
                         << c.dstHeight << " channels " << channels);
            auto plane = [&](int ch, double x, double y) {
                return 20 + (ch + 1) * 60.0 * x / c.srcWidth + (3 - ch) * 20.0 * y / c.srcHeight;
            };
            const int srcPitch = c.srcWidth * channels + 3;
            std::vector<uint8_t> src(static_cast<size_t>(srcPitch) * c.srcHeight);
            for (int y = 0; y < c.srcHeight; ++y) {
                for (int x = 0; x < c.srcWidth; ++x) {
                    for (int ch = 0; ch < channels; ++ch) {
                        src[y * srcPitch + x * channels + ch] =
                            static_cast<uint8_t>(std::lround(plane(ch, x, y)));
                    }
                }
            }
            const int dstPitch = c.dstWidth * channels + 1;
            std::vector<uint8_t> dst(static_cast<size_t>(dstPitch) * c.dstHeight);
            ASSERT_TRUE(ResamplePlane(src.data(), c.srcWidth, c.srcHeight, srcPitch, channels,
                                      dst.data(), c.dstWidth, c.dstHeight, dstPitch));
            const double sx = static_cast<double>(c.srcWidth) / c.dstWidth;
            const double sy = static_cast<double>(c.srcHeight) / c.dstHeight;
            // Pixels whose filter reaches past an edge are left out.
            const int marginX = static_cast<int>(std::ceil(2 * std::max(1.0, 1 / sx))) + 1;
            const int marginY = static_cast<int>(std::ceil(2 * std::max(1.0, 1 / sy))) + 1;
            for (int y = marginY; y < c.dstHeight - marginY; ++y) {
                for (int x = marginX; x < c.dstWidth - marginX; ++x) {
                    for (int ch = 0; ch < channels; ++ch) {
                        const double want = plane(ch, (x + 0.5) * sx - 0.5, (y + 0.5) * sy - 0.5);
                        ASSERT_NEAR(dst[y * dstPitch + x * channels + ch], want, 1.5)
                            << "at " << x << "," << y << " channel " << ch;
                    }
                }
            }
        }
    }
}

}  // namespace
