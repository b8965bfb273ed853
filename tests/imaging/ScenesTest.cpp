// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "ImagingTestUtil.h"
#include "imaging/ApplyWatermark.h"
#include "imaging/FrameGrabberCB.h"
#include "imaging/SceneList.h"
#include "imaging/SceneSwitcher.h"
#include "imaging/ToImageObject.h"
#include "support/WaitFor.h"

namespace {

// Builds a solid image in ARGB32, so the alpha byte of the colour is kept: 0x80FF0000 gives a
// half-transparent red whose alpha the thumbnail test checks later.
QImage Filled(int w, int h, QRgb argb) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(argb);
    return image;
}

// ASSERT_TRUE inside a void helper returns only from this helper, not from the test, so a failed
// open shows as a failure while the caller runs on.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Passes a buffer of one pixel, starting as opaque black, through the grabber callback and returns
// what the callback left in it. The tests read that value as the scene drawn over the frame.
uint32_t RunFrame(CFrameGrabberCB& grabber) {
    uint32_t pixel = 0xFF000000;
    grabber.BufferCB(0, reinterpret_cast<uchar*>(&pixel), 1, 1, 4);
    return pixel;
}

class Scenes : public ::testing::Test {
  protected:
    // Saves a solid PNG into the temporary folder and returns its full path. EXPECT rather than
    // ASSERT lets a helper that returns a value report a failed save.
    QString Scene(const QString& name, QRgb argb, QSize size = QSize(640, 480)) {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(Filled(size.width(), size.height(), argb).save(path, "PNG"));
        return path;
    }
    QTemporaryDir folder;
    CFrameGrabberCB grabber;
    SceneList list;
};

// The text file, the PNG with a bad body and the folder named like a picture are all passed over,
// so only the two pictures that decode are counted.
TEST_F(Scenes, ListHoldsTheFilesThatDecodeWithThumbnails) {
    WriteText(folder.filePath("readme.txt"), "not a picture");
    WriteText(folder.filePath("broken.png"), "\x89PNG\r\n broken");
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub.png"));
    const QString heart = Scene("Heart.png", 0x80FF0000);
    const QString tall = Scene("b-tall.png", 0xFF00FF00, QSize(60, 120));
    EXPECT_EQ(list.Fill(folder.path()), 2);
    // "b-tall" comes first only when case is ignored: in byte order 'H' (0x48) sorts before 'b'
    // (0x62).
    EXPECT_EQ(list.At(0).path, tall);  // name order, ignoring case
    EXPECT_EQ(list.At(1).path, heart);
    // Thumbnails fit an 80×60 box: 640×480 scaled by 1/8 gives 80×60, and 60×120 scaled by 1/2
    // gives 30×60.
    EXPECT_EQ(list.At(1).thumbnail->image().size(), QSize(80, 60));
    EXPECT_EQ(list.At(0).thumbnail->image().size(), QSize(30, 60));
    // The thumbnail keeps the source alpha of 0x80 at its centre rather than flattening it onto a
    // background.
    EXPECT_EQ(qAlpha(list.At(1).thumbnail->image().pixel(40, 30)), 0x80);

    // A list that holds items is not read again.
    Scene("new.png", 0xFF0000FF);
    EXPECT_EQ(list.Fill(folder.path()), 2);
}

TEST_F(Scenes, DeletingRemovesFileAndItemButNotThePictureOnScreen) {
    const QString path = Scene("a.png", 0xFFFF0000);
    list.Fill(folder.path());
    SceneSwitcher switcher(grabber);
    // The choice loads in the background. Waiting until IsLoading is false makes the delete come
    // after the picture is loaded, not during the load.
    switcher.Choose(path, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !switcher.IsLoading(); }));
    ASSERT_TRUE(list.Delete(0));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(list.IsEmpty());
    // The frame still comes out red after the file is gone, so what is shown no longer depends on
    // the file.
    EXPECT_EQ(RunFrame(grabber), 0xFFFF0000u);
    // Index 0 is now out of range, so the delete fails rather than touching another file.
    EXPECT_FALSE(list.Delete(0));
    // An emptied list is read again the next time.
    Scene("b.png", 0xFF00FF00);
    EXPECT_EQ(list.Fill(folder.path()), 1);
}

class Watermark : public ::testing::Test {
  protected:
    // A 200×150 emoticon frame in dark gray.
    ImageObject* Frame() {
        // Each call replaces the previous frame with a fresh dark gray one. The returned pointer
        // stays owned by frame, which ToQImage reads back afterwards.
        frame = ImageObjectFromImage(
            Filled(200, 150, 0xFF202020).convertToFormat(QImage::Format_RGB32));
        return frame.get();
    }
    QTemporaryDir dir;
    ImageObjectPtr frame;
};

// A 100×100 mark on a 200×150 frame lands at x = 200 − 100 − 2 = 98 and y = 150 − 100 − 2 = 48,
// covering 98..197 × 48..147. The four points checked in the loop lie one pixel outside each edge.
TEST_F(Watermark, AFileMarkLandsTwoPixelsFromTheBottomRight) {
    const QString path = dir.filePath("mark.png");
    ASSERT_TRUE(Filled(100, 100, 0xFFFF0000).save(path));
    ApplyWatermark(Frame(), 2, path, QImage());
    const QImage out = ToQImage(frame.get());
    EXPECT_EQ(out.pixel(98, 48), 0xFFFF0000u);
    EXPECT_EQ(out.pixel(197, 147), 0xFFFF0000u);
    for (const QPoint outside :
         {QPoint(97, 48), QPoint(98, 47), QPoint(198, 147), QPoint(197, 148)}) {
        EXPECT_EQ(out.pixel(outside), 0xFF202020u) << outside.x() << "," << outside.y();
    }
}

// A 10×10 skin mark starts at (188, 138). Its pixel (9, 9) maps to (197, 147) and its pixel (0, 0)
// to (188, 138), where 0x20 + (0xFF − 0x20)·128/255 ≈ 143.5 rounds to 0x90. The pixel at skin (2,
// 2) is fully transparent and leaves the gray untouched.
TEST_F(Watermark, SkinMarkKeepsItsTransparency) {
    QImage skin = Filled(10, 10, 0x00FFFFFF);
    skin.setPixel(9, 9, 0xFFFFFFFF);
    skin.setPixel(0, 0, 0x80FFFFFF);
    ApplyWatermark(Frame(), 1, QString(), skin);
    const QImage out = ToQImage(frame.get());
    EXPECT_EQ(out.pixel(197, 147), 0xFFFFFFFFu);
    EXPECT_EQ(out.pixel(188, 138), 0xFF909090u);  // half of white over 0x20
    EXPECT_EQ(out.pixel(190, 140), 0xFF202020u);
}

// Kinds 0 and 7 draw nothing even when a skin is given. Kind 1 with a null skin, and kind 2 with a
// missing or undecodable file, also leave the frame alone. Pixel (195, 145) lies inside where a
// 10×10 mark would land.
TEST_F(Watermark, NoMarkWhenOffMissingOrBroken) {
    const QString broken = dir.filePath("broken.png");
    WriteText(broken, "junk");
    struct Case {
        int kind;
        QString path;
        QImage skin;
    };
    const Case cases[] = {
        {0, {}, Filled(10, 10, 0xFFFFFFFF)},
        {1, {}, QImage()},
        {2, dir.filePath("missing.png"), Filled(10, 10, 0xFFFFFFFF)},
        {2, broken, QImage()},
        {7, {}, QImage()},
    };
    for (const Case& c : cases) {
        ApplyWatermark(Frame(), c.kind, c.path, c.skin);
        const QImage out = ToQImage(frame.get());
        EXPECT_EQ(out.pixel(195, 145), 0xFF202020u) << "kind " << c.kind;
    }
    // A null frame must return without touching anything; the test passes as long as the call does
    // not crash.
    ApplyWatermark(nullptr, 1, QString(), Filled(10, 10, 0xFFFFFFFF));
}

TEST_F(Watermark, ALargerMarkShowsItsBottomRightPart) {
    QImage big(250, 200, QImage::Format_ARGB32);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 250; ++x) {
            big.setPixel(x, y, qRgb(x, y, 0));
        }
    }
    ApplyWatermark(Frame(), 1, QString(), big);
    const QImage out = ToQImage(frame.get());
    // x = 200 − 250 − 2 = −52, y = 150 − 200 − 2 = −52.
    EXPECT_EQ(out.pixel(0, 0), qRgb(52, 52, 0));
    EXPECT_EQ(out.pixel(197, 147), qRgb(249, 199, 0));
    EXPECT_EQ(out.pixel(199, 149), 0xFF202020u);
}

}  // namespace
