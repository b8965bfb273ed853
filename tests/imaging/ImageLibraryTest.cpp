// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ImagingTestUtil.h"
#include "NaturalShots.h"
#include "imaging/ToImageObject.h"
#include "modules/imagelib/ImageObject.h"

namespace {

using ObjectPtr = ImageObjectPtr;

// Exercises the image library's ImageObject on pictures built here. FromImage wraps a QImage,
// Solid makes a one-colour picture with or without alpha, and MakeAnimation fills a container with
// one frame per shot. The tests cover blank pictures, copying, frame ownership, filtered scaling,
// alpha blending with clipping, palette reduction, GIF saving and loading by content. Palette
// reduction is checked for exactness, stability across frames, dithering and odd sizes. Results
// are read back through ToQImage and AlphaToQImage, which turn the library's bottom-up rows
// top-down, so every expected pixel uses QImage coordinates with y = 0 at the top.
ObjectPtr FromImage(const QImage& image) {
    return ObjectPtr(ImageObjectFromImage(image));
}

// A non-negative alpha picks Format_ARGB32 and gives every pixel that alpha; the default -1 keeps
// Format_RGB32 and fills with the colour as given.
ObjectPtr Solid(int w, int h, QRgb colour, int alpha = -1) {
    QImage image(w, h, alpha >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha >= 0 ? qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha) : colour);
    return FromImage(image);
}

// Builds an animation container the way the emoticon series does.
ObjectPtr MakeAnimation(const QList<QImage>& shots, int delayCs) {
    // Frames are reserved up front, one per shot, and filled by index; the shots may differ in
    // size, as PaletteCopesWithOddSizes relies on.
    ObjectPtr animation(CreateImageObject(0));
    animation->ReleasePicture();
    animation->ReleaseFrames();
    animation->SetKeepFrames(1);
    animation->ReserveFrames(static_cast<int>(shots.size()), 0);
    for (int r = 0; r < shots.size(); ++r) {
        ObjectPtr shot = FromImage(shots[r]);
        ImageObject* frame = animation->FrameAt(r);
        // Uses the same CopyFrom arguments as the CopyFrom test, so each frame takes the shot's
        // pixels as an independent copy.
        frame->CopyFrom(shot.get(), 1, 1, 1, 1);
        frame->PrepareAsFrame();
        // Every frame sits at the origin with no transparent palette entry, and carries the delay
        // in hundredths of a second; the GIF tests read the same value back as delaysCs.
        frame->SetTransparentEntry(kImageNoTransparentEntry);
        frame->SetPlacement(0, 0);
        frame->SetFrameDuration(delayCs);
        frame->SetFrameIndex(r);
    }
    return animation;
}

// Blank picture layout: 24-bit rows padded to a multiple of 4 bytes, stored bottom-up, and an
// unpadded one-byte-per-pixel alpha plane that starts opaque.
TEST(ImageLibrary, BlankPictureHasAlignedBottomUpRows) {
    ObjectPtr p(CreateImageObject(0));
    EXPECT_FALSE(p->HasPicture());
    ASSERT_TRUE(p->MakeBlank(5, 3, 24, 0));
    EXPECT_TRUE(p->HasPicture());
    EXPECT_EQ(p->PixelWidth(), 5);
    EXPECT_EQ(p->PixelHeight(), 3);
    EXPECT_EQ(p->RowPitch(), 16);  // 15 bytes rounded up to 4
    EXPECT_EQ(p->RowAddress(1) - p->RowAddress(0), 16);
    // Only rows 0 to height-1 have an address; one past the end and negative rows give null.
    EXPECT_EQ(p->RowAddress(3), nullptr);
    EXPECT_EQ(p->RowAddress(-1), nullptr);
    // Row 0 is the bottom of the picture.
    uint8_t* bottom = p->RowAddress(0);
    // Pixels are stored as blue, green, red bytes, so 0x11, 0x22, 0x33 reads back as qRgb(0x33,
    // 0x22, 0x11); row 0 is the bottom, which is y = 2 in the top-down QImage.
    bottom[0] = 0x11, bottom[1] = 0x22, bottom[2] = 0x33;
    EXPECT_EQ(ToQImage(p.get()).pixel(0, 2), qRgb(0x33, 0x22, 0x11));

    EXPECT_EQ(p->AlphaRowAddress(0, 0), nullptr);
    ASSERT_TRUE(p->MakeAlphaPlane());
    // Alpha rows are 5 bytes apart for a width of 5: no padding, unlike the colour rows.
    EXPECT_EQ(p->AlphaRowAddress(0, 1) - p->AlphaRowAddress(0, 0), 5);
    EXPECT_EQ(p->AlphaRowAddress(0, 0)[4], 255);
    // Only plane 0 exists; a first argument of 1 gives null.
    EXPECT_EQ(p->AlphaRowAddress(1, 0), nullptr);

    // Zero width, 32 bits per pixel and a width of 100000 are all refused.
    EXPECT_FALSE(p->MakeBlank(0, 3, 24, 0));
    EXPECT_FALSE(p->MakeBlank(4, 4, 32, 0));
    EXPECT_FALSE(p->MakeBlank(100000, 4, 24, 0));
}

TEST(ImageLibrary, CopyFromTakesPixelsAndAlpha) {
    ObjectPtr source = Solid(4, 2, qRgb(10, 20, 30), 77);
    ObjectPtr copy(CreateImageObject(0));
    ASSERT_TRUE(copy->CopyFrom(source.get(), 1, 1, 1, 1));
    EXPECT_EQ(ToQImage(copy.get()).pixel(3, 1), qRgb(10, 20, 30));
    // The alpha of 77 set by Solid survives the copy, read through the grayscale alpha image.
    EXPECT_EQ(AlphaToQImage(copy.get()).pixelColor(3, 1).red(), 77);
    // The copy is independent of its source.
    source->RowAddress(0)[0] = 99;
    // RowAddress(0)[0] is the blue byte of the bottom-left pixel, 30 in both pictures; changing it
    // in the source must leave the copy at 30.
    EXPECT_EQ(copy->RowAddress(0)[0], 30);
}

// Frames belong to the container: asking for an index past the end grows the list, so FrameAt(5)
// on 4 frames leaves 6, and the same index returns the same frame.
TEST(ImageLibrary, FramesAreOwnedAndMadeOnDemand) {
    ObjectPtr animation(CreateImageObject(0));
    animation->SetKeepFrames(1);
    ASSERT_TRUE(animation->ReserveFrames(4, 0));
    EXPECT_EQ(animation->FrameCount(), 4);
    EXPECT_NE(animation->FrameAt(3), nullptr);
    EXPECT_EQ(animation->FrameAt(5), animation->FrameAt(5));
    EXPECT_EQ(animation->FrameCount(), 6);
    EXPECT_EQ(animation->FrameAt(-1), nullptr);
    // Negative and absurdly large indices give null instead of growing the list.
    EXPECT_EQ(animation->FrameAt(1 << 20), nullptr);
    animation->ReleaseFrames();
    EXPECT_EQ(animation->FrameCount(), 0);
}

// The left half of the board is opaque and the right half fully transparent, so the alpha plane is
// scaled and checked too.
TEST(ImageLibrary, ScaleFiltersInsteadOfPickingPixels) {
    // A one-pixel checkerboard halved: a filter averages it to gray; picking pixels would not.
    QImage board(64, 48, QImage::Format_ARGB32);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int v = (x + y) % 2 == 0 ? 255 : 0;
            board.setPixel(x, y, qRgba(v, v, v, (x < 32) ? 255 : 0));
        }
    }
    ObjectPtr p = FromImage(board);
    // Halving 64 × 48 to 32 × 24; each output pixel covers a 2 × 2 block of alternating black and
    // white, so a filter gives about 128 and the tolerance is ±12.
    ASSERT_TRUE(p->ScaleTo(32, 24, kImageResampleBicubic, kImageResampleBicubic, 0, 0));
    EXPECT_EQ(p->PixelWidth(), 32);
    EXPECT_EQ(p->PixelHeight(), 24);
    const QImage scaled = ToQImage(p.get());
    const QImage alpha = AlphaToQImage(p.get());
    for (const QPoint at : {QPoint(3, 3), QPoint(20, 11), QPoint(31, 23)}) {
        EXPECT_NEAR(qRed(scaled.pixel(at)), 128, 12) << at.x() << "," << at.y();
    }
    // The alpha edge lands at x = 16 after halving, so x = 2 and x = 30 are far enough from it to
    // keep exactly 255 and 0.
    EXPECT_EQ(alpha.pixelColor(2, 5).red(), 255);
    EXPECT_EQ(alpha.pixelColor(30, 5).red(), 0);

    // A smooth ramp stays a smooth ramp and keeps its ends.
    QImage ramp(256, 8, QImage::Format_RGB32);
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 8; ++y) {
            ramp.setPixel(x, y, qRgb(x, x, x));
        }
    }
    ObjectPtr r = FromImage(ramp);
    // A 256-wide ramp squeezed to 100: each row must never decrease from left to right, and its
    // ends must stay within 3 of black and white.
    ASSERT_TRUE(r->ScaleTo(100, 4, 5, 5, 0, 0));
    const QImage small = ToQImage(r.get());
    for (int x = 1; x < 100; ++x) {
        EXPECT_GE(qRed(small.pixel(x, 2)), qRed(small.pixel(x - 1, 2)));
    }
    EXPECT_LE(qRed(small.pixel(0, 0)), 3);
    EXPECT_GE(qRed(small.pixel(99, 0)), 252);

    // A zero target width is refused.
    EXPECT_FALSE(r->ScaleTo(0, 10, 5, 5, 0, 0));
}

// Each case places the mark and probes one frame pixel, checking it is blended inside the clipped
// mark and untouched outside.
TEST(ImageLibrary, BlendHonoursAlphaAndClipsAtEveryEdge) {
    struct Case {
        QPoint at;
        QPoint framePixel;
        bool covered;
    };
    // A 10×10 half-transparent red mark on a 20×15 blue frame.
    const Case cases[] = {
        {{8, 3}, {8, 3}, true},    {{8, 3}, {17, 12}, true},   {{8, 3}, {18, 12}, false},
        {{8, 3}, {7, 3}, false},   {{-4, -6}, {0, 0}, true},   {{-4, -6}, {5, 3}, true},
        {{-4, -6}, {6, 3}, false}, {{15, 10}, {19, 14}, true}, {{15, 10}, {14, 14}, false},
        {{25, 0}, {19, 0}, false},
    };
    for (const Case& c : cases) {
        // Fresh frame and mark per case, so a blend from one case never shows in the next.
        ObjectPtr frame = Solid(20, 15, qRgb(0, 0, 200));
        ObjectPtr mark = Solid(10, 10, qRgb(255, 0, 0), 128);
        // The whole 10 × 10 mark is blended at c.at; BlendFrom must succeed even when the mark
        // lies wholly off the frame, as in the (25, 0) case.
        ASSERT_TRUE(frame->BlendFrom(mark.get(), kImageBlendAlpha, ImageRect{0, 0, 10, 10},
                                     c.at.x(), c.at.y(), 0, 1));
        const QRgb got = ToQImage(frame.get()).pixel(c.framePixel);
        // Half alpha (128 of 255) over blue 200 with red 255 gives red 255 × 128 / 255 = 128 and
        // blue 200 × 127 / 255 ≈ 99.6, rounded to 100.
        const QRgb want = c.covered ? qRgb(128, 0, 100) : qRgb(0, 0, 200);
        EXPECT_EQ(got, want) << "mark at " << c.at.x() << "," << c.at.y() << " pixel "
                             << c.framePixel.x() << "," << c.framePixel.y();
    }
}

// Three flat colours fit an 8-bit palette, so the reduced picture must equal the original pixel
// for pixel through the palette.
TEST(ImageLibrary, PaletteReproducesFewColoursExactly) {
    QImage flag(30, 20, QImage::Format_RGB32);
    flag.fill(qRgb(200, 30, 40));
    for (int y = 0; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) {
            flag.setPixel(x, y, y < 10 ? qRgb(250, 250, 250) : qRgb(0, 60, 140));
        }
    }
    ObjectPtr p = FromImage(flag);
    ASSERT_TRUE(p->ReduceToPalette(8, 1, 1));
    EXPECT_EQ(p->BitsPerPixel(), 8);
    EXPECT_EQ(ToQImage(p.get()), flag);
}

TEST(ImageLibrary, PaletteKeepsAPhotoCloseAndAStillBackgroundStill) {
    // Shots scaled down as for an emoticon; their top-left corner is a wall without noise that
    // does not change from shot to shot, while the face in the middle moves.
    QList<QImage> shots;
    // Each shot's top-left 80 × 60 block is overwritten with the same noise-free gradient, so
    // after halving that wall is identical in every shot.
    for (int i = 0; i < 4; ++i) {
        QImage shot = MakeTestShot(320, 240, i);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 80; ++x) {
                shot.setPixel(x, y, qRgb(60 + x, 90 + y / 2, 150 - x / 3));
            }
        }
        ObjectPtr object = FromImage(shot);
        // Halving 320 × 240 to 160 × 120 turns the 80 × 60 wall into 40 × 30; the return value is
        // not checked.
        object->ScaleTo(160, 120, kImageResampleBicubic, kImageResampleBicubic, 0, 0);
        shots.append(ToQImage(object.get()));
    }
    ObjectPtr animation = MakeAnimation(shots, 20);
    ASSERT_TRUE(animation->ReduceToPalette(8, 1, 1));
    QList<QImage> reduced;
    for (int i = 0; i < 4; ++i) {
        reduced.append(ToQImage(animation->FrameAt(i)));
        EXPECT_GT(Psnr(reduced[i], shots[i]), 38.0) << "frame " << i;
    }
    // The wall rectangle stays a few pixels inside the 40 × 30 block, away from where the filter
    // mixes in the noisy picture next to it; the face rectangle is the picture's centre, where the
    // shots differ.
    const QRect wall(0, 0, 36, 26);
    const QRect face(60, 40, 40, 40);
    for (int i = 1; i < 4; ++i) {
        int wallChanges = 0;
        int faceChanges = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                // Consecutive reduced frames are compared: a frame-to-frame flicker of the still
                // wall fails, and the face must still change in more than 100 pixels.
                const bool changed = reduced[i].pixel(x, y) != reduced[i - 1].pixel(x, y);
                wallChanges += changed && wall.contains(x, y);
                faceChanges += changed && face.contains(x, y);
            }
        }
        EXPECT_EQ(wallChanges, 0) << "frame " << i;
        EXPECT_GT(faceChanges, 100) << "frame " << i;
    }
}

TEST(ImageLibrary, SavesALoopingAnimatedGif) {
    QList<QImage> shots;
    for (int i = 0; i < 4; ++i) {
        shots.append(MakeTestShot(320, 240, i));
    }
    ObjectPtr animation = MakeAnimation(shots, 20);
    // The reduction is done before saving, so the frames compared below are the ones written.
    ASSERT_TRUE(animation->ReduceToPalette(8, 1, 1));
    QTemporaryDir dir;
    const QString path = dir.filePath("face.gif");
    ASSERT_TRUE(animation->SaveToFile(path, kImageFileGif));

    const DecodedGif gif = DecodeGif(path);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 320);
    EXPECT_EQ(gif.height, 240);
    EXPECT_TRUE(gif.loops);
    ASSERT_EQ(gif.frames.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Every frame covers the whole 320 × 240 screen from the origin, with the 20 centisecond
        // delay given to MakeAnimation.
        EXPECT_EQ(gif.frameRects[i], QRect(0, 0, 320, 240));
        EXPECT_EQ(gif.delaysCs[i], 20);
        // The file shows exactly the reduced frames.
        EXPECT_EQ(gif.frames[i], ToQImage(animation->FrameAt(i))) << "frame " << i;
    }
    // Qt's own reader agrees on the frame count.
    QImageReader reader(path);
    EXPECT_EQ(reader.imageCount(), 4);
}

// The emoticon of camera-like shots, decoded back from the file: four looping frames with the
// delay asked for, close to the shots, and no pixel given a colour far from its own. The floors
// sit a little under what the encoder reaches, so a loss of quality fails here.
TEST(ImageLibrary, EmoticonOfNaturalShotsIsAFaithfulLoopingGif) {
    struct Case {
        NaturalScene scene;
        double psnrFloorDb;
    };
    // Each scene has its own floor on the mean PSNR over the four decoded frames; the noisier
    // scene gets the lower one.
    const Case cases[] = {{NaturalScene::DarkRoom, 46.8}, {NaturalScene::NoisyRoom, 37.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NaturalSceneName(c.scene));
        QList<QImage> shots;
        for (int i = 0; i < 4; ++i) {
            shots.append(MakeNaturalShot(c.scene, 320, 240, i));
        }
        ObjectPtr animation = MakeAnimation(shots, 15);
        ASSERT_TRUE(animation->ReduceToPalette(8, 1, 1));
        QTemporaryDir dir;
        const QString path = dir.filePath("face.gif");
        ASSERT_TRUE(animation->SaveToFile(path, kImageFileGif));

        const DecodedGif gif = DecodeGif(path);
        ASSERT_TRUE(gif.ok);
        EXPECT_TRUE(gif.loops);
        EXPECT_EQ(QSize(gif.width, gif.height), QSize(320, 240));
        ASSERT_EQ(gif.frames.size(), 4);
        double psnrSum = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(gif.delaysCs[i], 15);
            psnrSum += Psnr(gif.frames[i], shots[i]);
            // Off by more than 15 % of the range in a channel: a speckle.
            EXPECT_EQ(FarOffPixels(gif.frames[i], shots[i], 38), 0) << "frame " << i;
        }
        // The floor applies to the average, so one frame somewhat below it can pass if the others
        // make up for it.
        EXPECT_GT(psnrSum / 4, c.psnrFloorDb);
    }
}

// Error diffusion where the palette's steps would show as bands on a smooth picture: the
// dithered picture keeps the local mean colour far better than plain nearest colours, without
// straying far from any pixel.
TEST(ImageLibrary, DitheringSmoothsBandsOnSmoothPictures) {
    // Hue runs across x and saturation down y at constant value: smooth everywhere, so nearest
    // palette colours show as bands.
    QImage sweep(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            sweep.setPixelColor(x, y, QColor::fromHsvF(x / 340.0, 0.35 + y / 480.0, 0.95));
        }
    }
    // The second ReduceToPalette argument switches dithering; 0 and 1 are the only values used
    // here.
    auto reduce = [&sweep](int dither) {
        ObjectPtr p = FromImage(sweep);
        EXPECT_TRUE(p->ReduceToPalette(8, dither, 1));
        return ToQImage(p.get());
    };
    // Mean error of the 8 × 8 block averages, per channel.
    auto blockError = [&sweep](const QImage& reduced) {
        double error = 0;
        int blocks = 0;
        for (int by = 0; by < 240; by += 8) {
            for (int bx = 0; bx < 320; bx += 8) {
                double diff[3] = {0, 0, 0};
                for (int y = by; y < by + 8; ++y) {
                    for (int x = bx; x < bx + 8; ++x) {
                        const QRgb a = reduced.pixel(x, y), b = sweep.pixel(x, y);
                        diff[0] += qRed(a) - qRed(b);
                        diff[1] += qGreen(a) - qGreen(b);
                        diff[2] += qBlue(a) - qBlue(b);
                    }
                }
                // The differences are summed with their sign inside each block before taking the
                // absolute value, so dither noise that cancels within 8 × 8 pixels costs little,
                // while a band's steady offset does not cancel; dividing by 3 × 64 gives a mean
                // per channel and pixel.
                error += (std::abs(diff[0]) + std::abs(diff[1]) + std::abs(diff[2])) / (3 * 64);
                ++blocks;
            }
        }
        // Averaged over the 40 × 30 = 1200 blocks of the 320 × 240 picture.
        return error / blocks;
    };
    const QImage plain = reduce(0);
    const QImage dithered = reduce(1);
    EXPECT_NE(plain, dithered);
    // Dithering must cut the block error to under 60 % of the plain result and still keep every
    // channel within 24 of the source.
    EXPECT_LT(blockError(dithered), 0.6 * blockError(plain));
    EXPECT_EQ(FarOffPixels(dithered, sweep, 24), 0);
}

// Thin, tiny and unequal frames go through palette reduction whole: every pixel near its colour.
TEST(ImageLibrary, PaletteCopesWithOddSizes) {
    const QSize sizes[] = {{1, 1}, {1, 9}, {9, 1}, {3, 300}, {300, 2}, {17, 13}};
    QList<QImage> frames;
    // A fixed linear congruential generator seed makes the random frames the same on every run.
    quint32 state = 12345;
    for (const QSize size : sizes) {
        QImage frame(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                // The top 24 bits of the state become the colour and the high byte is forced
                // opaque.
                frame.setPixel(x, y, 0xFF000000u | (state >> 8));
            }
        }
        frames.append(frame);
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        ObjectPtr single = FromImage(frame);
        ASSERT_TRUE(single->ReduceToPalette(8, 1, 1));
        // Random colours cannot all fit 256 entries, so only a PSNR floor is asked, 25 dB alone
        // and 20 dB for frames reduced together in one animation.
        EXPECT_GT(Psnr(ToQImage(single.get()), frame), 25.0);
    }
    ObjectPtr animation = MakeAnimation(frames, 10);
    ASSERT_TRUE(animation->ReduceToPalette(8, 1, 1));
    for (int i = 0; i < frames.size(); ++i) {
        // Frames of unequal size must keep their own sizes through a joint reduction.
        EXPECT_EQ(ToQImage(animation->FrameAt(i)).size(), frames[i].size());
        EXPECT_GT(Psnr(ToQImage(animation->FrameAt(i)), frames[i]), 20.0) << "frame " << i;
    }
}

TEST(ImageLibrary, SavingReducesACopyAndNeverLeavesAHalfFile) {
    QTemporaryDir dir;
    ObjectPtr picture = Solid(8, 8, qRgb(1, 2, 3));
    const QString path = dir.filePath("one.gif");
    // Saving a 24-bit picture as GIF reduces a copy; the object keeps 24 bits per pixel.
    ASSERT_TRUE(picture->SaveToFile(path, kImageFileGif));
    EXPECT_EQ(picture->BitsPerPixel(), 24);  // the object itself is untouched
    const DecodedGif gif = DecodeGif(path);
    ASSERT_EQ(gif.frames.size(), 1);
    // A single picture is written without the looping extension, and a single colour comes back
    // exact.
    EXPECT_FALSE(gif.loops);
    EXPECT_EQ(gif.frames[0].pixel(4, 4), qRgb(1, 2, 3));

    // Failures leave what was there.
    QFile keep(dir.filePath("keep.gif"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    ObjectPtr empty(CreateImageObject(0));
    // An empty object, format value 7 and a path into missing folders must each fail and leave
    // keep.gif holding "old".
    EXPECT_FALSE(empty->SaveToFile(keep.fileName(), kImageFileGif));
    EXPECT_FALSE(picture->SaveToFile(keep.fileName(), 7));
    EXPECT_FALSE(picture->SaveToFile(dir.filePath("no/such/folder/x.gif"), kImageFileGif));
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), "old");
}

TEST(ImageLibrary, LoadsPicturesByContent) {
    QTemporaryDir dir;
    QImage mark(6, 4, QImage::Format_ARGB32);
    mark.fill(qRgba(10, 200, 30, 90));
    // The top-left pixel is fully transparent with its own colour, so alpha 0 must survive
    // loading.
    mark.setPixel(0, 0, qRgba(1, 2, 3, 0));
    // A PNG under a misleading name still loads.
    const QString png = dir.filePath("mark.jpg");
    ASSERT_TRUE(mark.save(png, "PNG"));
    ObjectPtr p(CreateImageObject(0));
    ASSERT_TRUE(p->LoadFromFile(png, kImageFormatAuto));
    EXPECT_TRUE(p->HasPicture());
    EXPECT_EQ(p->PixelWidth(), 6);
    EXPECT_EQ(ToQImage(p.get()).pixel(5, 3), qRgb(10, 200, 30));
    EXPECT_EQ(AlphaToQImage(p.get()).pixelColor(5, 3).red(), 90);
    EXPECT_EQ(AlphaToQImage(p.get()).pixelColor(0, 0).red(), 0);

    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file starts with the PNG signature byte and name but is not a PNG, so loading must fail.
    junk.write("\x89PNG not really");
    junk.close();
    EXPECT_FALSE(p->LoadFromFile(junk.fileName(), kImageFormatAuto));
    // A failed load leaves no picture, even though the object held one from the load before.
    EXPECT_FALSE(p->HasPicture());
    EXPECT_FALSE(p->LoadFromFile(dir.filePath("missing.png"), kImageFormatAuto));
}

}  // namespace
