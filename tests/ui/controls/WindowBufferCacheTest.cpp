// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "ui/controls/WindowBufferCache.h"

namespace {

// Every pixel a different colour, so that a copy shows where it came from.
QImage Numbered(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // 7 and 11 are odd, so x * 7 % 256 differs for each x below 256, and likewise for y;
            // every pixel of the images used here gets its own colour.
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
        }
    }
    return image;
}

// The cache is one shared instance, so the test drops every buffer it makes, leaving nothing
// behind for other tests.
TEST(WindowBufferCache, EnsureMakesABufferOncePerSize) {
    auto& cache = WindowBufferCache::Instance();
    QWidget a;
    QWidget b;
    EXPECT_TRUE(cache.Ensure(&a, 30, 20));
    // Ensure answers true only when it makes a buffer, so a second call with the same size returns
    // false.
    EXPECT_FALSE(cache.Ensure(&a, 30, 20));
    EXPECT_TRUE(cache.Ensure(&b, 5, 5));
    ASSERT_NE(cache.Get(&a), nullptr);
    EXPECT_EQ(cache.Get(&a)->size(), QSize(30, 20));
    // A new size replaces the buffer for that window; the other window's buffer stays 5x5.
    EXPECT_TRUE(cache.Ensure(&a, 31, 20));
    EXPECT_EQ(cache.Get(&a)->size(), QSize(31, 20));
    EXPECT_EQ(cache.Get(&b)->size(), QSize(5, 5));
    // A zero width makes no buffer and returns false.
    EXPECT_FALSE(cache.Ensure(&a, 0, 20));

    EXPECT_TRUE(cache.Drop(&a));
    // Drop answers true only when a buffer was there.
    EXPECT_FALSE(cache.Drop(&a));
    EXPECT_EQ(cache.Get(&a), nullptr);
    EXPECT_TRUE(cache.Drop(&b));
}

TEST(WindowBufferCache, DestroyedWindowLeavesNoBufferBehind) {
    auto& cache = WindowBufferCache::Instance();
    // Other tests may have left entries, so the count is compared with its value before, not with
    // zero.
    const int before = cache.Count();
    auto window = std::make_unique<QWidget>();
    // The address is kept only as a lookup key after the window is gone.
    const QWidget* address = window.get();
    cache.Ensure(window.get(), 10, 10);
    EXPECT_EQ(cache.Count(), before + 1);
    window.reset();
    EXPECT_EQ(cache.Count(), before);
    EXPECT_EQ(cache.Get(address), nullptr);
}

// The child sits at (10, 5) and is 4x3 inside a parent whose 40x30 buffer holds the numbered
// picture; picture_ is a second copy that gives the expected colours.
class CopyParentPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        child_.setGeometry(10, 5, 4, 3);
        WindowBufferCache::Instance().Ensure(&parent_, 40, 30);
        *WindowBufferCache::Instance().Get(&parent_) = Numbered(40, 30);
        // Black marks every pixel the copy must not touch.
        target_.fill(Qt::black);
    }
    // Leaves the shared cache as it was for the next test.
    void TearDown() override { WindowBufferCache::Instance().Drop(&parent_); }

    QWidget parent_;
    QWidget child_{&parent_};
    QImage target_{8, 8, QImage::Format_ARGB32_Premultiplied};
    QImage picture_ = Numbered(40, 30);
};

TEST_F(CopyParentPictureTest, EmptyRectCopiesTheWholeAreaBehindTheChild) {
    // A null rect and a zero-width rect both count as empty.
    for (const QRect& rect : {QRect(), QRect(0, 0, 0, 2)}) {
        target_.fill(Qt::black);
        QPainter painter(&target_);
        ASSERT_TRUE(CopyParentPicture(&parent_, &child_, painter, rect));
        // The painter is ended before pixels are read, so all its drawing is in target_.
        painter.end();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Child pixel (x, y) comes from parent pixel (10 + x, 5 + y); for example, (3, 2)
                // shows (13, 7).
                EXPECT_EQ(target_.pixel(x, y), picture_.pixel(10 + x, 5 + y)) << x << "," << y;
            }
        }
        // Pixels just right of and just below the 4x3 area stay black.
        EXPECT_EQ(target_.pixel(4, 0), qRgb(0, 0, 0));
        EXPECT_EQ(target_.pixel(0, 3), qRgb(0, 0, 0));
    }
}

TEST_F(CopyParentPictureTest, RectCopiesItsPartToItsPosition) {
    QPainter painter(&target_);
    // The rect is in child coordinates: (1, 1, 2, 2) takes parent pixels (11, 6) to (12, 7) and
    // draws them at (1, 1) in the target.
    ASSERT_TRUE(CopyParentPicture(&parent_, &child_, painter, QRect(1, 1, 2, 2)));
    painter.end();
    EXPECT_EQ(target_.pixel(1, 1), picture_.pixel(11, 6));
    EXPECT_EQ(target_.pixel(2, 2), picture_.pixel(12, 7));
    EXPECT_EQ(target_.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(target_.pixel(3, 3), qRgb(0, 0, 0));
}

TEST_F(CopyParentPictureTest, ParentWithoutBufferCopiesNothing) {
    QWidget plain;
    QWidget child(&plain);
    child.setGeometry(1, 1, 4, 4);
    QPainter painter(&target_);
    // Both a parent with no buffer and a null parent return false and draw nothing.
    EXPECT_FALSE(CopyParentPicture(&plain, &child, painter));
    EXPECT_FALSE(CopyParentPicture(nullptr, &child, painter));
    painter.end();
    EXPECT_EQ(target_.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(DrawImagePart, TilingRepeatsTheSourceFromTheDestinationsLeftEdge) {
    const QImage source = Numbered(14, 10);
    QImage target(40, 12, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    // The 25-pixel-wide destination holds the 10-pixel source part twice and then its first 5
    // columns; for example, target x 26 (x = 23) shows source x 4 + 3 = 7.
    DrawImagePart(painter, source, QRect(3, 1, 25, 10), QRect(4, 0, 10, 10), true);
    painter.end();
    for (int x = 0; x < 25; ++x) {
        // Only the first and last rows are checked; the sides and the row below must stay black.
        EXPECT_EQ(target.pixel(3 + x, 1), source.pixel(4 + x % 10, 0)) << x;
        EXPECT_EQ(target.pixel(3 + x, 10), source.pixel(4 + x % 10, 9)) << x;
    }
    EXPECT_EQ(target.pixel(2, 1), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(28, 1), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(3, 11), qRgb(0, 0, 0));
}

TEST(DrawImagePart, StretchingSamplesThePixelCentres) {
    const QImage source = Numbered(12, 3);
    QImage target(30, 6, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Ten source columns spread over 25 and two rows over 4, so each target pixel spans 0.4 source
    // pixels across and 0.5 down.
    DrawImagePart(painter, source, QRect(2, 1, 25, 4), QRect(1, 1, 10, 2), false);
    // The smoothing hint is still set afterwards, yet the checks below expect exact source colours
    // with no blending.
    EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
    painter.end();
    // Each target pixel shows the source pixel under its centre; a centre that falls exactly on
    // a source pixel boundary may show either neighbour.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 25; ++x) {
            // Odd multiples of 5 land on a boundary; for example, x = 2 has its centre at 2.5,
            // which maps to exactly 1.0.
            if ((2 * x + 1) * 10 % 50 == 0) {
                continue;
            }
            // x = 3 has its centre at 3.5, which maps to 1.4, so it shows source column 1 + 1 = 2.
            const int sx = 1 + (2 * x + 1) * 10 / 50;
            // Rows 0 and 1 map to 0.25 and 0.75 (source row 1), and rows 2 and 3 map to 1.25 and
            // 1.75 (row 2); an odd number times 2 is never a multiple of 8, so no row hits a
            // boundary.
            const int sy = 1 + (2 * y + 1) * 2 / 8;
            EXPECT_EQ(target.pixel(2 + x, 1 + y), source.pixel(sx, sy)) << x << "," << y;
        }
    }
    EXPECT_EQ(target.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(27, 1), qRgb(0, 0, 0));
}

TEST(DrawImagePart, EmptyDestinationDrawsNothing) {
    const QImage source = Numbered(4, 4);
    QImage target(8, 8, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    // A negative-width and a zero-width destination draw nothing, whether stretching or tiling.
    DrawImagePart(painter, source, QRect(4, 4, -3, 2), QRect(0, 0, 4, 4), false);
    DrawImagePart(painter, source, QRect(0, 0, 0, 8), QRect(0, 0, 4, 4), true);
    painter.end();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(target.pixel(x, y), qRgb(0, 0, 0));
        }
    }
}

}  // namespace
