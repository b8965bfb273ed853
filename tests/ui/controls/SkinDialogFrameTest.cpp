// SPDX-License-Identifier: GPL-3.0-or-later
#include <QScreen>

#include <gtest/gtest.h>

#include "MouseDriver.h"
#include "platform/Metrics.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinDialog.h"

namespace {

// Short alias for the platform's frame thickness, used to build edge and corner points.
constexpr int kFrame = Metrics::kFrameThickness;

// One probe point and the zone HitTest must return for it.
struct HitCase {
    QPoint point;
    SkinDialog::HitZone zone;
};

TEST(SkinDialogHitTest, ResizableWindowWithCaption) {
    SkinDialog dialog(nullptr, WindowStyle::kMainWindow);
    dialog.resize(200, 150);
    using D = SkinDialog;
    // Corner zones reach 2 × kFrame along each edge, beyond the frame band: (kFrame, 2 × kFrame)
    // is still top-left, one pixel lower it is left. The caption runs from below the frame band up
    // to kCaptionHeight − 1, and the client area starts at kCaptionHeight.
    const HitCase cases[] = {
        {{0, 0}, D::kHitTopLeft},
        {{kFrame, 2 * kFrame}, D::kHitTopLeft},
        {{kFrame, 2 * kFrame + 1}, D::kHitLeft},
        {{2, 141}, D::kHitLeft},
        {{2, 142}, D::kHitBottomLeft},
        {{199, 0}, D::kHitTopRight},
        {{196, 75}, D::kHitRight},
        {{196, 149}, D::kHitBottomRight},
        {{2 * kFrame, 1}, D::kHitTopLeft},
        {{2 * kFrame + 1, kFrame}, D::kHitTop},
        {{191, 3}, D::kHitTop},
        {{192, 3}, D::kHitTopRight},
        {{100, 146}, D::kHitBottom},
        {{8, 149}, D::kHitBottomLeft},
        {{192, 149}, D::kHitBottomRight},
        {{100, kFrame + 1}, D::kHitCaption},
        {{100, Metrics::kCaptionHeight - 1}, D::kHitCaption},
        {{100, Metrics::kCaptionHeight}, D::kHitClient},
        {{100, 100}, D::kHitClient},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(dialog.HitTest(c.point), c.zone) << c.point.x() << "," << c.point.y();
    }
}

TEST(SkinDialogHitTest, FixedFramesAndPanels) {
    SkinDialog popup(nullptr, WindowStyle::kPopupDialog);
    popup.resize(200, 150);
    // A popup dialog has no resizing edges: its top corners hit the caption and its bottom-left is
    // client.
    EXPECT_EQ(popup.HitTest({0, 0}), SkinDialog::kHitCaption);
    EXPECT_EQ(popup.HitTest({199, 10}), SkinDialog::kHitCaption);
    EXPECT_EQ(popup.HitTest({0, 149}), SkinDialog::kHitClient);

    QWidget parent;
    SkinDialog panel(&parent, WindowStyle::kChildPanel);
    panel.resize(100, 100);
    // A child panel is not a window, so every point, even in the top band, is client.
    EXPECT_FALSE(panel.isWindow());
    EXPECT_EQ(panel.HitTest({0, 0}), SkinDialog::kHitClient);
    EXPECT_EQ(panel.HitTest({50, 5}), SkinDialog::kHitClient);
}

class FrameDragTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog_.setGeometry(100, 100, 200, 150);
        dialog_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
        // Recorded after showing so it is the geometry the window actually got. Drag aims at
        // screen points derived from it.
        start_ = dialog_.geometry();
    }
    void TearDown() override { mouse::Away(&dialog_); }

    void Drag(QPoint from, QPoint by) {
        mouse::Press(&dialog_, from);
        // A halfway move comes first; integer halves of (37, 21) give (18, 10).
        mouse::Move(&dialog_, from + QPoint(by.x() / 2, by.y() / 2));
        // The window may have moved under the pointer; aim at the same point on the screen.
        const QPoint global = start_.topLeft() + from + by;
        mouse::Move(&dialog_, global - dialog_.geometry().topLeft());
        mouse::Release(&dialog_, global - dialog_.geometry().topLeft());
    }

    SkinDialog dialog_{nullptr, WindowStyle::kMainWindow};
    QRect start_;
};

TEST_F(FrameDragTest, CaptionMovesTheWindow) {
    Drag({100, 10}, {37, 21});
    EXPECT_EQ(dialog_.geometry(), start_.translated(37, 21));
}

TEST_F(FrameDragTest, EveryEdgeAndCornerResizes) {
    struct Case {
        QPoint from;
        QPoint by;
        // Negative values mean the side moved inwards. The bottom-right case with (−20, −30)
        // shrinks the window.
        QMargins grow;  // left, top, right, bottom moved outwards
    };
    const Case cases[] = {
        {{1, 75}, {-10, 0}, {10, 0, 0, 0}},  {{198, 75}, {12, 0}, {0, 0, 12, 0}},
        {{100, 1}, {0, -8}, {0, 8, 0, 0}},   {{100, 148}, {0, 9}, {0, 0, 0, 9}},
        {{1, 1}, {-5, -6}, {5, 6, 0, 0}},    {{198, 1}, {7, -3}, {0, 3, 7, 0}},
        {{1, 148}, {-4, 11}, {4, 0, 0, 11}}, {{198, 148}, {-20, -30}, {0, 0, -20, -30}},
    };
    for (const Case& c : cases) {
        // Each case starts again from the original geometry so the cases do not add up.
        dialog_.setGeometry(start_);
        Drag(c.from, c.by);
        EXPECT_EQ(dialog_.geometry(), start_.marginsAdded(c.grow))
            << c.from.x() << "," << c.from.y();
    }
}

TEST_F(FrameDragTest, ResizingStopsAtTheSmallestFrame) {
    // A 400 px drag towards the top-left would make the size negative. The size is expected to
    // stop at 4 × kFrame or more, with the top-left corner not moving.
    Drag({198, 148}, {-400, -400});
    EXPECT_GE(dialog_.width(), 4 * kFrame);
    EXPECT_GE(dialog_.height(), 4 * kFrame);
    EXPECT_EQ(dialog_.geometry().topLeft(), start_.topLeft());
}

TEST_F(FrameDragTest, MaximiseAndRestoreStayInStepWhateverDidIt) {
    SkinButton* maximise = dialog_.CaptionButton(SkinDialog::kMaximiseButtonId);
    SkinButton* restore = dialog_.CaptionButton(SkinDialog::kRestoreButtonId);
    ASSERT_NE(maximise, nullptr);
    ASSERT_NE(restore, nullptr);
    EXPECT_FALSE(maximise->isHidden());
    EXPECT_TRUE(restore->isHidden());

    // Double-clicking the caption maximises the window. The maximise and restore buttons swap
    // visibility.
    mouse::DoubleClick(&dialog_, {100, 10});
    EXPECT_TRUE(dialog_.isMaximized());
    // Without a window manager the window sizes itself after a moment.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return dialog_.geometry() == dialog_.screen()->availableGeometry(); }, 2000));
    EXPECT_TRUE(maximise->isHidden());
    EXPECT_FALSE(restore->isHidden());
    // A maximised window has no resizing edges.
    EXPECT_EQ(dialog_.HitTest({0, 0}), SkinDialog::kHitCaption);

    // Dragging the caption of a maximised window does not move it.
    mouse::Press(&dialog_, {100, 10});
    mouse::Move(&dialog_, {140, 30});
    mouse::Release(&dialog_, {140, 30});
    EXPECT_EQ(dialog_.geometry(), dialog_.screen()->availableGeometry());

    mouse::DoubleClick(&dialog_, {100, 10});
    EXPECT_FALSE(dialog_.isMaximized());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog_.geometry() == start_; }, 2000));
    EXPECT_FALSE(maximise->isHidden());
    EXPECT_TRUE(restore->isHidden());

    // Maximised and restored by the window system rather than by the window itself.
    dialog_.setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(maximise->isHidden());
    EXPECT_FALSE(restore->isHidden());
    dialog_.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(maximise->isHidden());
    EXPECT_TRUE(restore->isHidden());
}

TEST(SkinDialogCaptionButtons, FollowTheWindowStyle) {
    struct Case {
        std::uint32_t style;
        bool minimise, maximise, close;
    };
    using namespace WindowStyle;
    for (const Case& c :
         {Case{kMainWindow, true, true, true}, Case{kPopupDialog, false, false, true},
          Case{kCaption | kMinimizeBox | kMaximizeBox, false, false, false},
          Case{kCaption | kSysMenu | kMaximizeBox, false, true, true}}) {
        SkinDialog dialog(nullptr, c.style);
        // The buttons are checked after InitDialog.
        dialog.InitDialog();
        EXPECT_EQ(dialog.CaptionButton(SkinDialog::kMinimiseButtonId) != nullptr, c.minimise);
        EXPECT_EQ(dialog.CaptionButton(SkinDialog::kMaximiseButtonId) != nullptr, c.maximise);
        EXPECT_EQ(dialog.CaptionButton(SkinDialog::kRestoreButtonId) != nullptr, c.maximise);
        EXPECT_EQ(dialog.CaptionButton(SkinDialog::kCloseButtonId) != nullptr, c.close);
    }
}

}  // namespace
