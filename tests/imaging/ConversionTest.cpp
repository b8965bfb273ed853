// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImagingTestUtil.h"
#include "imaging/FindEncoderClsid.h"
#include "imaging/ToImageObject.h"
#include "skin/ImageWrapper.h"
#include "skin/LoadImageFile.h"

namespace {

// Only ARGB32 and RGB32 convert; premultiplied ARGB32 is refused like the other formats. A
// converted object always reports 24 bits per pixel, and it has an alpha plane only when the
// source was ARGB32.
TEST(ToImageObject, TakesOnlyThirtyTwoBitPictures) {
    struct Case {
        QImage::Format format;
        bool converts;
        bool alphaPlane;
    };
    const Case cases[] = {
        {QImage::Format_ARGB32, true, true},
        {QImage::Format_RGB32, true, false},
        {QImage::Format_RGB888, false, false},
        {QImage::Format_ARGB32_Premultiplied, false, false},
        {QImage::Format_Indexed8, false, false},
    };
    for (const Case& c : cases) {
        QImage image(3, 2, c.format);
        // An indexed picture needs a colour table before fill(0), so that index 0 names a real
        // colour.
        if (c.format == QImage::Format_Indexed8) {
            image.setColorTable({qRgb(1, 2, 3)});
        }
        image.fill(0);
        ImageWrapper wrapper(image);
        const ImageObjectPtr object = ToImageObject(wrapper);
        EXPECT_EQ(object != nullptr, c.converts) << c.format;
        if (object != nullptr) {
            EXPECT_EQ(object->PixelWidth(), 3);
            EXPECT_EQ(object->BitsPerPixel(), 24);
            EXPECT_EQ(object->AlphaRowAddress(0, 0) != nullptr, c.alphaPlane) << c.format;
        }
    }
    // A default ImageWrapper holds no picture. The conversion then gives null, and the failure is
    // also recorded in the wrapper's lastStatus.
    ImageWrapper empty;
    EXPECT_EQ(ToImageObject(empty), nullptr);
    EXPECT_NE(empty.lastStatus(), kImageOk);
}

TEST(ToImageObject, KeepsColoursOfTransparentPixelsAndFlipsRows) {
    QImage image(2, 2, QImage::Format_ARGB32);
    // Alpha 0 with the colour still present shows that colours are stored straight, not multiplied
    // by alpha, since premultiplying would turn this pixel black.
    image.setPixel(0, 0, qRgba(0x12, 0x34, 0x56, 0));  // invisible, colour still there
    image.setPixel(1, 0, qRgba(200, 100, 50, 128));
    image.setPixel(0, 1, qRgba(1, 2, 3, 255));
    image.setPixel(1, 1, qRgba(4, 5, 6, 7));
    ImageWrapper wrapper(image);
    const ImageObjectPtr object = ToImageObject(wrapper);
    ASSERT_NE(object, nullptr);
    // Top row of the picture = the object's row 1; bytes blue, green, red.
    const uint8_t* top = object->RowAddress(1);
    EXPECT_EQ(top[0], 0x56);
    EXPECT_EQ(top[1], 0x34);
    EXPECT_EQ(top[2], 0x12);
    EXPECT_EQ(top[3], 50);  // not pre-multiplied
    EXPECT_EQ(top[5], 200);
    // The alpha plane follows the same row flip: object row 1 holds the picture's top row (alphas
    // 0 and 128), and row 0 holds the bottom row, whose second pixel has alpha 7.
    EXPECT_EQ(object->AlphaRowAddress(0, 1)[0], 0);
    EXPECT_EQ(object->AlphaRowAddress(0, 1)[1], 128);
    EXPECT_EQ(object->AlphaRowAddress(0, 0)[1], 7);
    // Object row 0 is the picture's bottom row, and its first byte is the blue of qRgba(1, 2, 3,
    // 255).
    EXPECT_EQ(object->RowAddress(0)[0], 3);
}

// Matching is exact: wrong case, a trailing space, an empty string and unknown types all fail. A
// failure returns -1 and leaves the output clsid untouched. A success returns an index into
// ImageEncoders() whose entry carries the same mime type and clsid.
TEST(FindEncoderClsid, FindsMimeTypesExactly) {
    struct Case {
        const char* mime;
        bool found;
    };
    const Case cases[] = {
        {"image/jpeg", true}, {"image/bmp", true},        {"image/png", true},
        {"image/gif", true},  {"IMAGE/JPEG", false},      {"image/jpeg ", false},
        {"", false},          {"image/x-nothing", false},
    };
    for (const Case& c : cases) {
        EncoderClsid clsid = "untouched";
        const int index = FindEncoderClsid(QString::fromLatin1(c.mime), &clsid);
        if (!c.found) {
            EXPECT_EQ(index, -1) << c.mime;
            EXPECT_EQ(clsid, "untouched") << c.mime;
            continue;
        }
        ASSERT_GE(index, 0) << c.mime;
        EXPECT_EQ(ImageEncoders().at(index).mimeType, QString::fromLatin1(c.mime));
        EXPECT_EQ(ImageEncoders().at(index).clsid, clsid);
        // Qt ships no GIF writer plugin, so for image/gif the clsid is accepted by its name
        // instead of through QImageWriter.
        const bool writes = QImageWriter::imageFormatsForMimeType(c.mime).contains(clsid) ||
                            (clsid == "gif" && QByteArray(c.mime) == "image/gif");
        EXPECT_TRUE(writes) << c.mime << " " << clsid.constData();
    }
}

// JPEG is lossy, so each format is compared with the source by PSNR above 30 dB instead of pixel
// by pixel. The file extension comes from the clsid the lookup returned.
TEST(SaveImageFile, WritesEveryEncoderIncludingAnimatedGif) {
    QTemporaryDir dir;
    QImage shot = MakeTestShot(64, 48, 0).convertToFormat(QImage::Format_ARGB32);
    for (const char* mime : {"image/jpeg", "image/bmp", "image/png"}) {
        EncoderClsid clsid;
        ASSERT_GE(FindEncoderClsid(QString::fromLatin1(mime), &clsid), 0);
        ImageWrapper photo(shot);
        const QString path = dir.filePath(QStringLiteral("shot.") + QString::fromLatin1(clsid));
        ASSERT_TRUE(SaveImageFile(photo, path, clsid)) << mime;
        EXPECT_EQ(photo.lastStatus(), kImageOk);
        const QImage back(path);
        ASSERT_FALSE(back.isNull()) << mime;
        EXPECT_GT(Psnr(back, shot), 30.0) << mime;
    }

    // An emoticon saved as GIF keeps its frames and delays.
    ImageWrapper emoticon({MakeTestShot(64, 48, 0), MakeTestShot(64, 48, 1)}, {20, 50});
    EncoderClsid gif;
    ASSERT_GE(FindEncoderClsid("image/gif", &gif), 0);
    const QString gifPath = dir.filePath("face.gif");
    ASSERT_TRUE(SaveImageFile(emoticon, gifPath, gif));
    const std::unique_ptr<ImageWrapper> back = LoadImageFile(gifPath);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FrameCount(), 2);
    EXPECT_EQ(back->FrameDelaysCs(), (QList<int>{20, 50}));
    EXPECT_GT(Psnr(back->Frames().at(1), emoticon.Frames().at(1)), 30.0);
}

// An unknown writer name sets kImageUnknownFormat. A folder that does not exist fails with some
// status other than ok. An empty wrapper fails and leaves no file behind.
TEST(SaveImageFile, FailsCleanly) {
    QTemporaryDir dir;
    ImageWrapper photo(MakeTestShot(16, 16, 0));
    EXPECT_FALSE(SaveImageFile(photo, dir.filePath("a.xyz"), "no-such-writer"));
    EXPECT_EQ(photo.lastStatus(), kImageUnknownFormat);
    EXPECT_FALSE(SaveImageFile(photo, dir.filePath("missing/folder/a.jpg"), "jpeg"));
    EXPECT_NE(photo.lastStatus(), kImageOk);
    ImageWrapper nothing;
    EXPECT_FALSE(SaveImageFile(nothing, dir.filePath("b.jpg"), "jpeg"));
    EXPECT_FALSE(QFile::exists(dir.filePath("b.jpg")));
}

}  // namespace
