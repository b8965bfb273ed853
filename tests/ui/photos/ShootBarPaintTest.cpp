// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "FakeShootBarHost.h"
#include "skin/SkinManager.h"
#include "support/FakeServices.h"
#include "support/WaitFor.h"
#include "ui/controls/FixtureSkin.h"
#include "ui/photos/ShootBar.h"
#include "ui/photos/ShootBarPaint.h"

namespace {

// The pictures of tests/data/photos/skin (make-skin-images.py there).
const QRgb kBackground = qRgb(10, 20, 30);
// Each test picture is a solid, distinct colour, so one pixel tells which picture, if any, was
// drawn there.
const QRgb kDigit3 = qRgb(200, 0, 0);
const QRgb kDigit2 = qRgb(0, 160, 0);
const QRgb kDigit1 = qRgb(0, 0, 200);
const QRgb kCell = qRgb(250, 200, 0);
// kShots[n] is the indicator picture after n shots, for n from 0 to 4.
const QRgb kShots[] = {qRgb(90, 90, 90), qRgb(0, 200, 200), qRgb(200, 0, 200), qRgb(120, 60, 0),
                       qRgb(255, 120, 120)};
// The top edge's left end, stretched middle and right end.
const QRgb kEdgeEnd = qRgb(255, 0, 0);
const QRgb kEdgeMiddle = qRgb(0, 255, 0);
const QRgb kEdgeOtherEnd = qRgb(0, 0, 255);

// In a 640 × 73 panel: cells 40 × 40, digits 24 × 30, 22 × 30 and 16 × 26, indicator 60 × 20.
// x0 = (640 - 3·40 - 60 - 15) / 2 = 222, y0 = (73 - 40) / 2 = 16; every digit sits at
// y0 + (40 - 26) / 2 = 23, the height of "1" deciding for all three.
const QPoint kCells[] = {{222, 16}, {267, 16}, {312, 16}};
// The widths give the offsets: "3" is 24 wide, so (40 − 24) / 2 = 8, plus 1. "2" is 22 wide, so 9,
// plus 1. "1" is 16 wide, so 12, with no extra pixel.
const QPoint kDigits[] = {{222 + 8 + 1, 23}, {267 + 9 + 1, 23}, {312 + 12, 23}};
const QRgb kDigitColours[] = {kDigit3, kDigit2, kDigit1};
// The indicator is at x 222 + 135 = 357 and y 16 + (40 − 20) / 2 = 26.
const QPoint kIndicator(222 + 3 * 45, 26);

class ShootBarPaintTest : public ::testing::Test {
  protected:
    // The test skin is loaded once for the suite from the source tree named by ZEMRA_SOURCE_DIR.
    // Without that variable the set-up fails.
    static void SetUpTestSuite() {
        const char* source = std::getenv("ZEMRA_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        const QString folder = QString::fromLocal8Bit(source) + u"/tests/data/photos/skin"_qs;
        ASSERT_TRUE(SkinManager::Instance().Load(folder))
            << SkinManager::Instance().LastError().toStdString();
    }

    // Draws only the countdown display, onto a background-filled image of the panel's size. Any
    // pixel left undrawn keeps kBackground.
    static QImage Display(int countdownLeft, int shotsTaken) {
        QImage image(640, 73, QImage::Format_RGB32);
        image.fill(kBackground);
        QPainter painter(&image);
        DrawCountdownDisplay(painter, image.size(), countdownLeft, shotsTaken);
        return image;
    }
};

TEST_F(ShootBarPaintTest, HighlightFollowsTheCountdownAndDigitsAlwaysShow) {
    for (int left = 4; left >= 0; --left) {
        SCOPED_TRACE(left);
        const QImage image = Display(left, 0);
        for (int i = 0; i < 3; ++i) {
            // Cell i is lit only when left == 3 − i. A count of 3 lights the first cell, 1 lights
            // the last, and 4 and 0 light none.
            const bool lit = left == 3 - i;
            // A corner of the cell, outside its digit.
            EXPECT_PIXEL(image, kCells[i].x() + 1, kCells[i].y() + 1, lit ? kCell : kBackground);
            EXPECT_PIXEL(image, kCells[i].x() + 38, kCells[i].y() + 38, lit ? kCell : kBackground);
            // x + 40 is the first column right of the cell. It is never painted.
            EXPECT_PIXEL(image, kCells[i].x() + 40, kCells[i].y() + 20, kBackground);
            // The digit's corners, and the row above it.
            const QPoint d = kDigits[i];
            EXPECT_PIXEL(image, d.x(), d.y(), kDigitColours[i]);
            // The pixels just above and just left of the digit show the cell or the background.
            // This pins the digit's top-left to exactly its computed place.
            EXPECT_PIXEL(image, d.x(), d.y() - 1, lit ? kCell : kBackground);
            EXPECT_PIXEL(image, d.x() - 1, d.y(), lit ? kCell : kBackground);
        }
        // These are the opposite corners, at width − 1 and height − 1 of each digit: 24 × 30, 22 ×
        // 30 and 16 × 26.
        EXPECT_PIXEL(image, kDigits[0].x() + 23, kDigits[0].y() + 29, kDigit3);
        EXPECT_PIXEL(image, kDigits[1].x() + 21, kDigits[1].y() + 29, kDigit2);
        EXPECT_PIXEL(image, kDigits[2].x() + 15, kDigits[2].y() + 25, kDigit1);
    }
}

TEST_F(ShootBarPaintTest, IndicatorShowsTheShotsTakenAndNothingPastTheLastImage) {
    for (int shots = 0; shots <= 4; ++shots) {
        SCOPED_TRACE(shots);
        const QImage image = Display(0, shots);
        // The 60 × 20 indicator carries the picture at (0, 0) and (59, 19), and the pixels just
        // outside it do not.
        EXPECT_PIXEL(image, kIndicator.x(), kIndicator.y(), kShots[shots]);
        EXPECT_PIXEL(image, kIndicator.x() + 59, kIndicator.y() + 19, kShots[shots]);
        EXPECT_PIXEL(image, kIndicator.x() - 1, kIndicator.y(), kBackground);
        EXPECT_PIXEL(image, kIndicator.x() + 60, kIndicator.y() + 19, kBackground);
    }
    // A fifth shot has no picture: no indicator at all, the digits still drawn.
    const QImage image = Display(0, 5);
    for (QRgb shots : kShots) {
        EXPECT_EQ(fixture::CountNear(image, image.rect(), shots, 0), 0);
    }
    // A tolerance of 0 counts exact matches. A count equal to the 16 × 26 area means "1" is drawn
    // whole and nothing else shares its colour.
    EXPECT_EQ(fixture::CountNear(image, image.rect(), kDigit1, 0), 16 * 26);
}

// The panel itself: its top edge always, the display only while Busy.
class ShootBarPanelPaintTest : public ShootBarPaintTest {
  protected:
    void SetUp() override {
        // No timer is passed, so the panel runs its countdown on its own timer.
        bar_ = std::make_unique<CShootBar>(host_, fake_.services, &window_);
        window_.resize(640, 73);
        bar_->setGeometry(0, 0, 640, 73);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QWidget window_;
    FakeServices fake_;
    FakeShootBarHost host_;
    std::unique_ptr<CShootBar> bar_;
};

TEST_F(ShootBarPanelPaintTest, TopEdgeKeepsItsEndsAndStretchesItsMiddle) {
    // The 640-wide edge has two columns of one end (x 0–1), a middle stretched over x 2–637, and
    // two columns of the other end (x 638–639). It is three rows high, with background from row 3.
    const QImage image = fixture::Grab(bar_.get());
    EXPECT_PIXEL(image, 0, 0, kEdgeEnd);
    EXPECT_PIXEL(image, 1, 2, kEdgeEnd);
    EXPECT_PIXEL(image, 2, 0, kEdgeMiddle);
    EXPECT_PIXEL(image, 320, 2, kEdgeMiddle);
    EXPECT_PIXEL(image, 637, 0, kEdgeMiddle);
    EXPECT_PIXEL(image, 638, 0, kEdgeOtherEnd);
    EXPECT_PIXEL(image, 639, 2, kEdgeOtherEnd);
    EXPECT_PIXEL(image, 0, 3, kBackground);
    EXPECT_PIXEL(image, 639, 3, kBackground);
}

TEST_F(ShootBarPanelPaintTest, DisplayShowsOnlyWhileBusyAndFollowsTheShots) {
    // The middle of the 60 × 20 indicator, away from its edges.
    const QPoint indicator = kIndicator + QPoint(30, 10);
    bar_->SetState(ShootBarState::Viewing);
    EXPECT_PIXEL(fixture::Grab(bar_.get()), indicator.x(), indicator.y(), kBackground);

    bar_->SetState(ShootBarState::Idle);
    // With 400 ms steps, the grabs taken right after Shoot still see a count of 4. The display
    // shows with its digits, but no cell is lit.
    bar_->SetCountdownIntervalSource([] { return 400; });
    bar_->Shoot();
    QImage image = fixture::Grab(bar_.get());
    EXPECT_PIXEL(image, indicator.x(), indicator.y(), kShots[0]);
    EXPECT_PIXEL(image, kDigits[0].x(), kDigits[0].y(), kDigit3);
    EXPECT_PIXEL(image, kCells[0].x() + 1, kCells[0].y() + 1, kBackground);

    // Waits for the first real step, which brings the count to 3 and lights the first cell.
    ASSERT_TRUE(WaitFor([&] { return bar_->CountdownLeft() == 3; }, 2000));
    image = fixture::Grab(bar_.get());
    EXPECT_PIXEL(image, kCells[0].x() + 1, kCells[0].y() + 1, kCell);

    // Each counted shot moves the indicator to the next picture.
    bar_->CountShot();
    image = fixture::Grab(bar_.get());
    EXPECT_PIXEL(image, indicator.x(), indicator.y(), kShots[1]);

    // Leaving Busy hides the whole display again.
    bar_->SetState(ShootBarState::Viewing);
    image = fixture::Grab(bar_.get());
    EXPECT_PIXEL(image, indicator.x(), indicator.y(), kBackground);
}

}  // namespace
