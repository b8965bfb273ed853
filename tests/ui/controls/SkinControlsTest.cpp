// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

#include "FixtureSkin.h"
#include "MouseDriver.h"
#include "skin/ImageWrapper.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/SkinPictureView.h"
#include "ui/controls/SkinProgress.h"
#include "ui/controls/SkinSlider.h"
#include "ui/controls/SkinStatic.h"

namespace {

using namespace fixture;

// Controls on a skinned window with a plain dark background.
class SkinControlsTest : public ::testing::Test {
  protected:
    // Loads the skin, then gives the host the solid-background style at (50, 50) with size 300 ×
    // 200.
    void SetUp() override {
        LoadFixtureSkin();
        host_.ApplyDialogStyle(kSolidDialog);
        host_.setGeometry(50, 50, 300, 200);
    }
    void Show() {
        // These checks need only a painted window, so the fixture waits for exposure rather than
        // activation.
        host_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
    }
    void TearDown() override { mouse::Away(&host_); }
    // The control as it shows on its window.
    QImage Shot(QWidget* control) { return Grab(&host_).copy(control->geometry()); }

    SkinDialog host_{nullptr, 0};
};

TEST_F(SkinControlsTest, LinkStaticHoversClicksAndShowsItsTooltip) {
    auto* link = new SkinStatic(u"设置"_qs, &host_);
    ASSERT_TRUE(link->ApplyStaticStyle(kLinkStatic));
    link->setGeometry(10, 10, 80, 20);
    auto* other = new SkinStatic(u"亮度:"_qs, &host_);
    ASSERT_TRUE(other->ApplyStaticStyle(kHoverStatic));
    other->setGeometry(10, 50, 80, 20);
    Show();
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(other->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(link->toolTip(), QString::fromUtf8(kTipText));
    EXPECT_EQ(host_.ToolCount(), 1);

    // The link style's normal and hover text colours. The test expects no pixels of one colour
    // while the other is in use.
    const QRgb normal = qRgb(10, 20, 200);
    const QRgb hover = qRgb(200, 20, 10);
    EXPECT_GT(CountNear(Shot(link), QRect(0, 0, 80, 20), normal), 5);
    EXPECT_EQ(CountNear(Shot(link), QRect(0, 0, 80, 20), hover), 0);

    mouse::Move(link, {10, 10});
    EXPECT_TRUE(link->IsHovering());
    EXPECT_EQ(link->TextColour(), QColor(hover));
    EXPECT_GT(CountNear(Shot(link), QRect(0, 0, 80, 20), hover), 5);
    EXPECT_EQ(CountNear(Shot(link), QRect(0, 0, 80, 20), normal), 0);

    // The spy counts clicked signals from the link. The plain hover label below is expected to
    // emit none.
    QSignalSpy clicks(link, &SkinStatic::clicked);
    mouse::Click(link, {10, 10});
    EXPECT_EQ(clicks.count(), 1);

    mouse::Away(&host_);
    EXPECT_FALSE(link->IsHovering());
    EXPECT_EQ(link->TextColour(), QColor(normal));
    // The visited colour is (120, 0, 120). After disabling and clearing visited the text takes the
    // disabled grey.
    link->SetVisited(true);
    EXPECT_EQ(link->TextColour(), QColor(120, 0, 120));
    link->setEnabled(false);
    link->SetVisited(false);
    EXPECT_EQ(link->TextColour(), QColor(150, 150, 150));

    // Hovering without a hover colour of its own keeps the normal colour.
    mouse::Move(other, {10, 10});
    EXPECT_TRUE(other->IsHovering());
    // This label's normal colour stays (0, 100, 0) while hovered, since its style gives no hover
    // colour.
    EXPECT_EQ(other->TextColour(), QColor(0, 100, 0));
    QSignalSpy otherClicks(other, &SkinStatic::clicked);
    mouse::Click(other, {10, 10});
    EXPECT_EQ(otherClicks.count(), 0);
}

TEST_F(SkinControlsTest, ProgressFillsInsideTheMarginsFromLowToHigh) {
    auto* bar = new SkinProgress(&host_);
    ASSERT_TRUE(bar->ApplyProgressStyle(kProgressBar));
    bar->setGeometry(10, 10, 100, 12);
    bar->setRange(0, 100);
    Show();

    // Margins 2 3 4 1: the filled part runs from (2, 3) over at most 94 × 8 pixels.
    bar->setValue(0);
    // At value 0 nothing is filled, so all 100 × 12 = 1200 pixels must exactly match the frame
    // colour.
    EXPECT_EQ(bar->FilledWidth(), 0);
    QImage shot = Shot(bar);
    EXPECT_EQ(CountNear(shot, shot.rect(), kProgressFrame, 0), 100 * 12);

    bar->setValue(100);
    shot = Shot(bar);
    // The fill width is 100 − 2 − 4 = 94 and its height is 12 − 3 − 1 = 8. It covers x 2..95 and y
    // 3..10, so (1, 5), (96, 5), (50, 2) and (50, 11) stay frame-coloured.
    EXPECT_EQ(bar->FilledWidth(), 94);
    EXPECT_PIXEL(shot, 2, 3, kProgressStep);
    EXPECT_PIXEL(shot, 95, 10, kProgressStep);
    EXPECT_PIXEL(shot, 1, 5, kProgressFrame);
    EXPECT_PIXEL(shot, 96, 5, kProgressFrame);
    EXPECT_PIXEL(shot, 50, 2, kProgressFrame);
    EXPECT_PIXEL(shot, 50, 11, kProgressFrame);

    // Every step of the position repaints, however small.
    bar->setValue(50);
    // 94 × 50 / 100 = 47. At 51 the value 47.94 truncates to 47, and at 52 the value 48.88 gives
    // 48, so the fill runs x 2..49 and (50, 5) is frame.
    EXPECT_EQ(bar->FilledWidth(), 47);
    bar->setValue(51);
    shot = Shot(bar);
    EXPECT_EQ(bar->FilledWidth(), 47);
    bar->setValue(52);
    shot = Shot(bar);
    EXPECT_PIXEL(shot, 49, 5, kProgressStep);
    EXPECT_PIXEL(shot, 50, 5, kProgressFrame);

    // An empty range fills nothing.
    bar->setRange(5, 5);
    EXPECT_EQ(bar->FilledWidth(), 0);
}

TEST_F(SkinControlsTest, TiledProgressRepeatsTheStepFromTheMargin) {
    auto* bar = new SkinProgress(&host_);
    ASSERT_TRUE(bar->ApplyProgressStyle(kTiledProgressBar));
    bar->setGeometry(10, 10, 40, 10);
    bar->setRange(0, 10);
    bar->setValue(10);
    Show();
    const QImage shot = Shot(bar);
    // The step tile is 2 px wide and the second tile is 2 px wide, repeating every 4 px from x =
    // 2. Columns 2 and 3 show the step, 4 and 5 the other tile, 6 and 7 the step again.
    for (int x = 2; x < 38; ++x) {
        EXPECT_PIXEL(shot, x, 4, (x - 2) % 4 < 2 ? kProgressStep : kProgressTileB);
    }
}

// Builds one solid frame per delay, cycling red, green and blue. Delays are in centiseconds: a
// delay of 10 becomes 100 ms in the view.
std::unique_ptr<ImageWrapper> Animation(QList<int> delaysCs, QSize size = {20, 10}) {
    QList<QImage> frames;
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int i = 0; i < delaysCs.size(); ++i) {
        QImage frame(size, QImage::Format_ARGB32);
        frame.fill(colours[i % 3]);
        frames.append(frame);
    }
    return std::make_unique<ImageWrapper>(frames, delaysCs);
}

TEST_F(SkinControlsTest, PictureViewPlaysFramesWithTheirOwnDelays) {
    auto* view = new SkinPictureView(&host_);
    view->setGeometry(10, 10, 100, 80);
    Show();

    QImage still(20, 10, QImage::Format_RGB32);
    still.fill(Qt::red);
    // A single still image does not start the animation timer.
    view->SetPicture(std::make_unique<ImageWrapper>(still));
    EXPECT_FALSE(view->IsAnimating());

    view->SetPicture(Animation({10, 50}));
    ASSERT_TRUE(view->IsAnimating());
    EXPECT_EQ(view->CurrentFrame(), 0);
    // The first frame's 10 cs is 100 ms and the second's 50 cs is 500 ms. The waits below see
    // frame 1 and then wrap back to frame 0.
    EXPECT_EQ(view->CurrentFrameDelayMs(), 100);
    EXPECT_PIXEL(Shot(view), 50, 40, qRgb(255, 0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->CurrentFrame() == 1; }, 2000));
    EXPECT_EQ(view->CurrentFrameDelayMs(), 500);
    EXPECT_PIXEL(Shot(view), 50, 40, qRgb(0, 255, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->CurrentFrame() == 0; }, 2000));
    EXPECT_EQ(view->CurrentFrameDelayMs(), 100);

    // A frame without a delay pauses briefly instead of spinning.
    view->SetPicture(Animation({0, 0, 0}));
    EXPECT_EQ(view->CurrentFrameDelayMs(), SkinPictureView::kDefaultFrameDelayMs);
    // Clearing the picture also stops the animation.
    view->SetPicture(nullptr, false);
    EXPECT_FALSE(view->IsAnimating());
}

TEST_F(SkinControlsTest, PictureViewFitsLargePicturesAndCentresSmallOnes) {
    auto* view = new SkinPictureView(&host_);
    view->setGeometry(10, 10, 100, 80);
    Show();
    auto small = Animation({0}, {20, 10});
    view->SetPicture(small.get(), true);
    // A small picture is centred, not scaled: x = (100 − 20) / 2 = 40 and y = (80 − 10) / 2 = 35.
    EXPECT_EQ(view->PictureRect(), QRect(40, 35, 20, 10));
    QImage shot = Shot(view);
    EXPECT_PIXEL(shot, 40, 35, qRgb(255, 0, 0));
    EXPECT_PIXEL(shot, 39, 35, kSolidBackground);
    EXPECT_PIXEL(shot, 60, 44, kSolidBackground);

    view->SetPicture(Animation({0}, {400, 100}));
    // 400 × 100 scales to 100 × 25, and y = (80 − 25) / 2 = 27.5, which truncates to 27. 50 × 400
    // scales to 10 × 80 with x = 45.
    EXPECT_EQ(view->PictureRect(), QRect(0, 27, 100, 25));
    view->SetPicture(Animation({0}, {50, 400}));
    EXPECT_EQ(view->PictureRect(), QRect(45, 0, 10, 80));
    // 1000 × 1 would scale to 0.1 px high, but it still gets 1 row, at y = (80 − 1) / 2 = 39.
    view->SetPicture(Animation({0}, {1000, 1}));
    EXPECT_EQ(view->PictureRect(), QRect(0, 39, 100, 1));
    shot = Shot(view);
    EXPECT_PIXEL(shot, 50, 39, qRgb(255, 0, 0));
    EXPECT_PIXEL(shot, 50, 40, kSolidBackground);
}

TEST_F(SkinControlsTest, SliderThumbFramesFollowHoverAndPress) {
    auto* slider = new SkinSlider(Qt::Horizontal, &host_);
    ASSERT_TRUE(slider->ApplySliderStyle(kSlider));
    slider->setGeometry(10, 10, 120, 20);
    slider->setRange(0, 100);
    slider->setValue(50);
    Show();
    const QRect thumb = slider->ThumbRect();
    // Thumb frames are 12 × 16 side by side: normal at x = 0, pressed at x = 12 and hover at x =
    // 24.
    EXPECT_EQ(thumb.width(), 12);
    const QPoint centre = thumb.center();
    EXPECT_EQ(slider->ThumbSource(), QRect(0, 0, 12, 16));
    EXPECT_PIXEL(Shot(slider), centre.x(), centre.y(), kNormal);
    const QRect channel = slider->ChannelRect();
    EXPECT_PIXEL(Shot(slider), channel.left() + 2, 1, kChannel);

    // Over the channel but not the thumb: no hover frame.
    mouse::Move(slider, {channel.left() + 3, centre.y()});
    EXPECT_FALSE(slider->IsHovering());
    mouse::Move(slider, centre);
    EXPECT_TRUE(slider->IsHovering());
    EXPECT_EQ(slider->ThumbSource().x(), 24);
    EXPECT_EQ(slider->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_PIXEL(Shot(slider), centre.x(), centre.y(), kHover);
    // Back over the channel, the hover frame goes at once.
    mouse::Move(slider, {channel.left() + 3, centre.y()});
    EXPECT_FALSE(slider->IsHovering());
    EXPECT_PIXEL(Shot(slider), centre.x(), centre.y(), kNormal);

    // Pressing the thumb shows the pressed frame, and dragging still moves it.
    QSignalSpy moved(slider, &QSlider::valueChanged);
    mouse::Move(slider, centre);
    mouse::Press(slider, centre);
    EXPECT_TRUE(slider->IsPressed());
    EXPECT_EQ(slider->ThumbSource().x(), 12);
    // Samples at the thumb's new centre, since the drag has moved it right along with the value.
    mouse::Move(slider, centre + QPoint(30, 0));
    EXPECT_GT(slider->value(), 50);
    EXPECT_PIXEL(Shot(slider), slider->ThumbRect().center().x(), centre.y(), kPressed);
    mouse::Release(slider, centre + QPoint(30, 0));
    EXPECT_FALSE(slider->IsPressed());
    EXPECT_GE(moved.count(), 1);

    // The keyboard still works.
    slider->setFocus();
    const int before = slider->value();
    QTest::keyClick(slider, Qt::Key_Right);
    // Right adds one singleStep and Home goes to the minimum.
    EXPECT_EQ(slider->value(), before + slider->singleStep());
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(SkinControlsTest, DisabledSliderUsesADisabledFrameOnlyWhenTheLayoutHasOne) {
    auto* plain = new SkinSlider(Qt::Horizontal, &host_);
    ASSERT_TRUE(plain->ApplySliderStyle(kSlider));
    plain->setGeometry(10, 10, 120, 20);
    auto* withDisabled = new SkinSlider(Qt::Horizontal, &host_);
    ASSERT_TRUE(withDisabled->ApplySliderStyle(kSliderWithDisabled));
    withDisabled->setGeometry(10, 40, 120, 20);
    plain->setEnabled(false);
    withDisabled->setEnabled(false);
    Show();
    // Without a disabled frame the thumb stays on the normal frame. The layout that has one uses x
    // = 24 for it, the offset kSlider gives to hover.
    EXPECT_EQ(plain->ThumbSource().x(), 0);
    EXPECT_EQ(withDisabled->ThumbSource().x(), 24);
    // Both sliders share width and default range, so one local thumb centre serves for sampling
    // both.
    const QPoint centre = withDisabled->ThumbRect().center();
    EXPECT_PIXEL(Shot(plain), centre.x(), centre.y(), kNormal);
    EXPECT_PIXEL(Shot(withDisabled), centre.x(), centre.y(), kDisabled);
}

TEST_F(SkinControlsTest, UnskinnedControlsFallBackToTheirPlainLook) {
    // Each style id is of the wrong kind or unknown and is rejected. The parentless widgets must
    // still render, which the non-null grab checks.
    SkinSlider slider;
    EXPECT_FALSE(slider.ApplySliderStyle(kPushButton));
    EXPECT_FALSE(slider.IsSkinned());
    SkinProgress bar;
    EXPECT_FALSE(bar.ApplyProgressStyle(12345));
    SkinStatic label(u"文字"_qs);
    EXPECT_FALSE(label.ApplyStaticStyle(kSlider));
    for (QWidget* widget : std::initializer_list<QWidget*>{&slider, &bar, &label}) {
        widget->resize(80, 20);
        EXPECT_FALSE(widget->grab().isNull());
    }
}

}  // namespace
