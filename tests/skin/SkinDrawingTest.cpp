// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>

#include "skin/DrawNineSlice.h"
#include "skin/DrawTextCentred.h"
#include "skin/LoadImageFile.h"
#include "skin/RegionFromColour.h"
#include "skin/SkinTextFormat.h"

namespace {

// A source whose every pixel is distinct, so a wrong piece shows.
QImage NumberedImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x * 10, y * 10, 100));
        }
    }
    return image;
}

QImage Canvas(int width, int height) {
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    return canvas;
}

TEST(DrawNineSlice, SameSizeReproducesTheSource) {
    const QImage source = NumberedImage(12, 9);
    QImage canvas = Canvas(20, 15);
    {
        QPainter painter(&canvas);
        DrawNineSlice(painter, source, QRect(0, 0, 12, 9), QSize(3, 2), QRect(4, 5, 12, 9));
    }
    EXPECT_EQ(canvas.copy(4, 5, 12, 9), source);
    EXPECT_EQ(canvas.pixel(3, 5), qRgb(255, 255, 255));
}

TEST(DrawNineSlice, WiderDestinationKeepsCornersAndStretchesTheRest) {
    const QImage source = NumberedImage(6, 6);  // corners 2 x 2, centre 2 x 2
    QImage canvas = Canvas(14, 10);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        DrawNineSlice(painter, source, QRect(0, 0, 6, 6), QSize(2, 2), QRect(0, 0, 14, 10));
        EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
    }
    // Corners at their own size.
    EXPECT_EQ(canvas.copy(0, 0, 2, 2), source.copy(0, 0, 2, 2));
    EXPECT_EQ(canvas.copy(12, 0, 2, 2), source.copy(4, 0, 2, 2));
    EXPECT_EQ(canvas.copy(0, 8, 2, 2), source.copy(0, 4, 2, 2));
    EXPECT_EQ(canvas.copy(12, 8, 2, 2), source.copy(4, 4, 2, 2));
    // The top edge (source columns 2, 3) stretched to 10 columns, nearest neighbour.
    for (int x = 2; x < 12; ++x) {
        const int sourceX = x < 7 ? 2 : 3;
        EXPECT_EQ(canvas.pixel(x, 0), source.pixel(sourceX, 0)) << x;
    }
    // The left edge stretched down, the centre both ways.
    EXPECT_EQ(canvas.pixel(0, 2), source.pixel(0, 2));
    EXPECT_EQ(canvas.pixel(0, 7), source.pixel(0, 3));
    EXPECT_EQ(canvas.pixel(6, 4), source.pixel(2, 2));
    EXPECT_EQ(canvas.pixel(7, 5), source.pixel(3, 3));
}

TEST(DrawNineSlice, SourcePartOfAStripAndTinyDestinations) {
    const QImage strip = NumberedImage(18, 4);  // three frames of 6
    QImage canvas = Canvas(6, 4);
    {
        QPainter painter(&canvas);
        DrawNineSlice(painter, strip, QRect(6, 0, 6, 4), QSize(1, 1), QRect(0, 0, 6, 4));
        // Smaller than two corners: only the corners that fit are drawn, nothing crashes.
        DrawNineSlice(painter, strip, QRect(0, 0, 6, 4), QSize(4, 4), QRect(0, 0, 3, 3));
        DrawNineSlice(painter, strip, QRect(0, 0, 6, 4), QSize(1, 1), QRect(0, 0, 0, 0));
    }
    EXPECT_EQ(canvas.pixel(5, 3), strip.pixel(11, 3));
}

class DrawTextCentredTest : public testing::Test {
  protected:
    QFont font_ = [] {
        QFont f(QStringLiteral("WenQuanYi Micro Hei"));
        f.setPixelSize(12);
        return f;
    }();
    int textHeight_ = QFontMetrics(font_).height();
};

TEST_F(DrawTextCentredTest, OddSpareHeightGoesAbove) {
    const QString text = QStringLiteral("重置");
    // One pixel taller than the text: the text starts one pixel below the box top.
    EXPECT_EQ(CentredTextRect(font_, text, QRect(5, 10, 50, textHeight_ + 1)).top(), 11);
    EXPECT_EQ(CentredTextRect(font_, text, QRect(5, 10, 50, textHeight_)).top(), 10);
    EXPECT_EQ(CentredTextRect(font_, text, QRect(5, 10, 50, textHeight_ + 4)).top(), 12);
    EXPECT_EQ(CentredTextRect(font_, text, QRect(5, 10, 50, textHeight_ - 3)).top(),
              10);  // -3 / 2 + 1
    EXPECT_EQ(CentredTextRect(font_, u"a\nb"_qs, QRect(0, 0, 50, 100)).height(), 2 * textHeight_);
}

// The rows and columns that received ink of the given colour.
QRect InkBounds(const QImage& image, QRgb ink) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == ink) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

TEST_F(DrawTextCentredTest, DrawsWhereItMeasuresWithTheFormatsPlacement) {
    const QString text = QStringLiteral("设置");
    QImage reference = Canvas(100, 40);
    {
        QPainter painter(&reference);
        painter.setFont(font_);
        painter.setPen(QColor(0x4D, 0x4D, 0x4D));
        painter.drawText(QRect(0, 11, 100, textHeight_), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    QImage drawn = Canvas(100, 40);
    {
        QPainter painter(&drawn);
        DrawTextCentred(painter, text, font_, 0x004D4D4D, QRect(0, 0, 100, 2 * 11 + textHeight_),
                        SkinTextFormat::kCenter);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::black));  // the painter is restored
    }
    EXPECT_EQ(drawn, reference);

    QImage right = Canvas(100, 40);
    {
        QPainter painter(&right);
        DrawTextCentred(painter, text, font_, 0x000000FF, QRect(0, 0, 100, 40),
                        SkinTextFormat::kRight);
    }
    const QRect ink = InkBounds(right, qRgb(255, 0, 0));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.right(), 90);
}

TEST_F(DrawTextCentredTest, MnemonicsAndEllipsis) {
    QImage withPrefix = Canvas(200, 30);
    QImage plain = Canvas(200, 30);
    {
        QPainter a(&withPrefix);
        DrawTextCentred(a, u"a&&b"_qs, font_, 0, QRect(0, 0, 200, 30), SkinTextFormat::kLeft);
        QPainter b(&plain);
        DrawTextCentred(b, u"a&b"_qs, font_, 0, QRect(0, 0, 200, 30), SkinTextFormat::kNoPrefix);
    }
    EXPECT_EQ(withPrefix, plain);

    QImage narrow = Canvas(60, 30);
    {
        QPainter painter(&narrow);
        DrawTextCentred(painter, u"a rather long caption"_qs, font_, 0, QRect(0, 0, 40, 30),
                        SkinTextFormat::kLeft);
    }
    const QRect ink = InkBounds(narrow, qRgb(0, 0, 0));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.right(), 40);  // the text ends in "..." inside the box
}

TEST(RegionFromColour, CollectsRunsOfTheColour) {
    QImage strip(3, 1, QImage::Format_RGB32);
    strip.setPixel(0, 0, qRgb(255, 0, 255));
    strip.setPixel(1, 0, qRgb(255, 255, 255));
    strip.setPixel(2, 0, qRgb(255, 0, 255));
    const QRegion region = RegionFromColour(strip, kSkinKeyColour);
    ASSERT_EQ(region.rectCount(), 2);
    EXPECT_EQ(*region.begin(), QRect(0, 0, 1, 1));
    EXPECT_EQ(*(region.begin() + 1), QRect(2, 0, 1, 1));
}

TEST(RegionFromColour, IgnoresAlphaAndMatchesAUnionOfPixels) {
    // A rounded corner: the key colour fills the outside of a quarter circle.
    QImage corner(8, 8, QImage::Format_ARGB32);
    QRegion expected;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool outside = (8 - x) * (8 - x) + (8 - y) * (8 - y) > 64;
            corner.setPixel(x, y, outside ? qRgba(255, 0, 255, y * 30) : qRgb(250, 250, 250));
            if (outside) {
                expected += QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_EQ(RegionFromColour(corner, kSkinKeyColour), expected);
    EXPECT_TRUE(RegionFromColour(corner, 0x00123456).isEmpty());
    EXPECT_TRUE(RegionFromColour(QImage(), kSkinKeyColour).isEmpty());
    // Other formats are read through a conversion.
    EXPECT_EQ(RegionFromColour(corner.convertToFormat(QImage::Format_RGB888), kSkinKeyColour),
              expected);
}

TEST(LoadImageFile, DecodesPicturesAndRefusesEverythingElse) {
    QTemporaryDir dir;
    const QString picture = dir.filePath("p.png");
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 128));
    ASSERT_TRUE(image.save(picture));
    const QString text = dir.filePath("t.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture");
    file.close();

    const auto loaded = LoadImageFile(picture);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->image().size(), QSize(4, 3));
    EXPECT_EQ(loaded->image().pixel(0, 0), qRgba(10, 20, 30, 128));
    QFile::remove(picture);
    EXPECT_EQ(loaded->width(), 4);  // no longer tied to the file
    EXPECT_EQ(LoadImageFile(text), nullptr);
    EXPECT_EQ(LoadImageFile(dir.filePath("missing.png")), nullptr);
}

}  // namespace
