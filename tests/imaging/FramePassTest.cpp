// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "imaging/ColourEffects.h"
#include "imaging/FramePass.h"

namespace {

// Packs a pixel as 0xFFRRGGBB, with the top byte always 255. On a little-endian machine its bytes
// in memory are blue, green, red, then that byte. For example, Bgrx(200, 100, 50) is 0xFFC86432.
uint32_t Bgrx(int r, int g, int b) {
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The effects written out plainly, one pixel at a time, as the reference for the fast pass.
uint32_t Mix(uint32_t over, uint32_t under, uint32_t alpha) {
    // A weighted blend rounded to the nearest value: alpha 255 gives over and alpha 0 gives under.
    // Mix(255, 50, 60) = (15300 + 9750) / 255 = 98.2, which rounds to 98.
    const double v = (over * alpha + under * (255.0 - alpha)) / 255.0;
    return static_cast<uint32_t>(v + 0.5);
}

// Applies the effects in a fixed order: mirrored read, grayscale, tint, then scene. The scene is
// indexed by the output position and clipped to its own size, and every output pixel gets a top
// byte of 255.
std::vector<uint32_t> Reference(const std::vector<uint32_t>& frame, int w, int h,
                                const FrameEffects& fx) {
    std::vector<uint32_t> out(frame.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t px = frame[y * w + (fx.mirror ? w - 1 - x : x)];
            uint32_t b = px & 0xFF, g = (px >> 8) & 0xFF, r = (px >> 16) & 0xFF;
            if (fx.grayscale) {
                // The weights add up to 1024, so the shift divides exactly and white stays 255.
                b = g = r = (r * 306 + g * 601 + b * 117) >> 10;
            }
            // A tint with alpha 0 leaves the colour unchanged, so it is skipped.
            const uint32_t ta = fx.tintArgb >> 24;
            if (ta != 0) {
                b = Mix(fx.tintArgb & 0xFF, b, ta);
                g = Mix((fx.tintArgb >> 8) & 0xFF, g, ta);
                r = Mix((fx.tintArgb >> 16) & 0xFF, r, ta);
            }
            if (fx.overlay != nullptr && x < fx.overlay->width() && y < fx.overlay->height()) {
                const QRgb o = fx.overlay->pixel(x, y);
                b = Mix(qBlue(o), b, qAlpha(o));
                g = Mix(qGreen(o), g, qAlpha(o));
                r = Mix(qRed(o), r, qAlpha(o));
            }
            out[y * w + x] = Bgrx(r, g, b);
        }
    }
    return out;
}

// Every combination of the effects, on rows of many widths (the fast pass works on blocks of
// pixels and mirrors pairs of blocks, so odd widths and small rows take other paths), against
// the plain reference, with the processor's best code and with the baseline code. The scene has
// clear, solid and partial pixels and is smaller than the frame in one case and larger in the
// other.
class FramePassCode : public ::testing::TestWithParam<bool> {
  protected:
    // True forces the baseline code. TearDown switches it back so later tests run the processor's
    // best code.
    void SetUp() override { ForceBaselineFramePass(GetParam()); }
    void TearDown() override { ForceBaselineFramePass(false); }
};

INSTANTIATE_TEST_SUITE_P(BestAndBaseline, FramePassCode, ::testing::Bool());

TEST_P(FramePassCode, MatchesThePlainDefinitionForEveryCombination) {
    // A fixed seed makes every run use the same frames and scenes, so a failure can be repeated.
    std::mt19937 random(7);
    for (const int width : {1, 2, 3, 5, 8, 9, 13, 16, 17, 23, 31, 33, 64}) {
        const int height = 3;
        std::vector<uint32_t> frame(width * height);
        for (uint32_t& px : frame) {
            // Camera pixels arrive with a top byte of 0. Any effect sets it to 255, so the
            // expected frames differ in that byte as well.
            px = random() & 0x00FFFFFF;
        }
        // The first scene is narrower than the frame and only 2 rows high against the frame's 3.
        // The second is wider and taller, which exercises clipping on both axes.
        for (const QSize sceneSize : {QSize(width / 2 + 1, 2), QSize(width + 3, 4)}) {
            QImage scene(sceneSize, QImage::Format_ARGB32);
            for (int y = 0; y < scene.height(); ++y) {
                for (int x = 0; x < scene.width(); ++x) {
                    // kind chooses between a clear pixel, a solid pixel and a partial alpha.
                    const int kind = random() % 3;
                    const int alpha = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
                    scene.setPixel(x, y, (random() & 0x00FFFFFF) | (alpha << 24));
                }
            }
            // Bit 1 turns on grayscale, bit 2 mirror, bit 4 a tint of alpha 60, and bit 8 the
            // scene, which gives all 16 combinations.
            for (int mask = 0; mask < 16; ++mask) {
                FrameEffects fx;
                fx.grayscale = mask & 1;
                fx.mirror = mask & 2;
                fx.tintArgb = (mask & 4) ? 0x3CA020F0u : 0;
                fx.overlay = (mask & 8) ? &scene : nullptr;
                std::vector<uint32_t> got = frame;
                ApplyFrameEffects(reinterpret_cast<uchar*>(got.data()), width, height, width * 4,
                                  fx);
                // With no effects the frame must stay byte for byte the same, including its top
                // byte of 0, which is why it skips the reference.
                const std::vector<uint32_t> want =
                    mask == 0 ? frame : Reference(frame, width, height, fx);
                ASSERT_EQ(got, want) << "width " << width << " effects " << mask << " scene "
                                     << sceneSize.width() << "x" << sceneSize.height();
            }
        }
    }
}

TEST(FramePass, BlackAndWhiteWithMirrorGivesAGrayFlippedFrame) {
    // Grayscale and tint are taken from table entry 4 itself, so the expected grays also pin what
    // that entry holds.
    const auto& bw = kColourEffects[4];
    std::vector<uint32_t> frame = {Bgrx(200, 100, 50), Bgrx(0, 255, 0), Bgrx(10, 20, 250)};
    FrameEffects fx;
    fx.grayscale = bw.grayscale;
    fx.tintArgb = bw.tintArgb;
    fx.mirror = true;
    ApplyFrameEffects(reinterpret_cast<uchar*>(frame.data()), 3, 1, 12, fx);
    // gray = (R·306 + G·601 + B·117) >> 10
    EXPECT_EQ(frame[0], Bgrx(43, 43, 43));     // (3060 + 12020 + 29250) >> 10
    EXPECT_EQ(frame[1], Bgrx(149, 149, 149));  // 153255 >> 10
    EXPECT_EQ(frame[2], Bgrx(124, 124, 124));  // 127150 >> 10
}

// The tint 0x3C0000FF has alpha 60, so each channel keeps 195/255 of itself and blue gains 60.
// Black becomes (0, 0, 60) and white becomes (195, 195, 255).
TEST(FramePass, CoolBlueWashBlendsSixtyOfTwoHundredFiftyFive) {
    const auto& blue = kColourEffects[0];
    std::vector<uint32_t> frame = {Bgrx(200, 100, 50), Bgrx(0, 0, 0), Bgrx(255, 255, 255)};
    FrameEffects fx;
    fx.grayscale = blue.grayscale;
    fx.tintArgb = blue.tintArgb;
    ApplyFrameEffects(reinterpret_cast<uchar*>(frame.data()), 3, 1, 12, fx);
    EXPECT_EQ(frame[0], Bgrx(153, 76, 98));  // 200·195/255, 100·195/255, (50·195 + 255·60)/255
    EXPECT_EQ(frame[1], Bgrx(0, 0, 60));
    EXPECT_EQ(frame[2], Bgrx(195, 195, 255));
}

// With no effects, even the zero top bytes stay as they are. A stride of 4 bytes, below the 8
// bytes that two pixels need, and a null buffer both make the call do nothing.
TEST(FramePass, LeavesTheFrameAloneWithoutEffectsOrWithBadGeometry) {
    std::vector<uint32_t> frame = {0x00123456, 0x00654321};
    const std::vector<uint32_t> before = frame;
    ApplyFrameEffects(reinterpret_cast<uchar*>(frame.data()), 2, 1, 8, FrameEffects{});
    FrameEffects gray;
    gray.grayscale = true;
    ApplyFrameEffects(reinterpret_cast<uchar*>(frame.data()), 2, 1, 4, gray);  // stride too small
    ApplyFrameEffects(nullptr, 2, 1, 8, gray);
    EXPECT_EQ(frame, before);
}

}  // namespace
