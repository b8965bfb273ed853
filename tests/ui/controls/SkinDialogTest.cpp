// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "FixtureSkin.h"
#include "MouseDriver.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinDialog.h"

namespace {

using namespace fixture;

// Counts how often the frame is drawn into the back buffer, and with which parts.
class CountingDialog : public SkinDialog {
  public:
    using SkinDialog::SkinDialog;
    // Number of frame renders since construction.
    int draws = 0;
    // The redraw parts seen by the last render.
    std::uint32_t lastParts = 0;

  protected:
    void DrawFrame(QPainter& painter, const QSize& size) override {
        ++draws;
        // Read before the base call, since the test expects RedrawParts to be 0 once a render has
        // finished.
        lastParts = RedrawParts();
        SkinDialog::DrawFrame(painter, size);
    }
};

class SkinDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { LoadFixtureSkin(); }
    void Show(QWidget* window, QRect geometry = {100, 100, 200, 150}) {
        window->setGeometry(geometry);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
};

TEST_F(SkinDialogTest, DrawsEveryFramePartFromItsImage) {
    SkinDialog dialog(nullptr, WindowStyle::kMainWindow);
    ASSERT_TRUE(dialog.ApplyDialogStyle(kPlainDialog));
    Show(&dialog);
    const QImage shot = Grab(&dialog);
    // Each point checks one frame part taken from its own image: caption left, middle and right,
    // the side borders, and the bottom pieces.
    EXPECT_PIXEL(shot, 5, 12, kCaptionLeft);
    EXPECT_PIXEL(shot, 100, 23, kCaptionMid);
    EXPECT_PIXEL(shot, 199, 12, kCaptionRight);
    EXPECT_PIXEL(shot, 1, 24, kBorderLeft);
    EXPECT_PIXEL(shot, 198, 144, kBorderRight);
    EXPECT_PIXEL(shot, 11, 146, kBottomLeft);
    EXPECT_PIXEL(shot, 100, 149, kBottomMid);
    EXPECT_PIXEL(shot, 199, 146, kBottomRight);
    // The background is tiled from the inner area's corner: columns 3, 4 then 5, 6 and so on.
    EXPECT_PIXEL(shot, 3, 50, kBackgroundA);
    EXPECT_PIXEL(shot, 4, 50, kBackgroundA);
    EXPECT_PIXEL(shot, 5, 50, kBackgroundB);
    EXPECT_PIXEL(shot, 7, 80, kBackgroundA);
    EXPECT_PIXEL(shot, 196, 100, kBackgroundA);
    // The close button sits 30 pixels from the right edge, 2 down, 28 by 20.
    SkinButton* close = dialog.CaptionButton(SkinDialog::kCloseButtonId);
    ASSERT_NE(close, nullptr);
    // 200 − 30 = 170. After resizing to 300 the button moves to 270.
    EXPECT_EQ(close->geometry(), QRect(170, 2, 28, 20));
    EXPECT_PIXEL(shot, 171, 3, kCloseNormal);
    EXPECT_PIXEL(shot, 197, 21, kCloseNormal);
    EXPECT_PIXEL(shot, 169, 3, kCaptionMid);
    // A rectangular frame keeps all four corners, key colour and all.
    EXPECT_TRUE(dialog.mask().isEmpty());
    EXPECT_PIXEL(shot, 0, 0, qRgb(255, 0, 255));
    EXPECT_PIXEL(shot, 199, 149, qRgb(255, 0, 255));

    dialog.resize(300, 150);
    EXPECT_EQ(close->geometry(), QRect(270, 2, 28, 20));
}

TEST_F(SkinDialogTest, ShapedFrameCutsTheKeyColouredCorners) {
    SkinDialog dialog(nullptr, WindowStyle::kMainWindow);
    ASSERT_TRUE(dialog.ApplyDialogStyle(kShapedDialog));
    Show(&dialog);
    const QRegion mask = dialog.mask();
    struct Case {
        QPoint point;
        bool inside;
    };
    for (const Case& c :
         {Case{{0, 0}, false}, Case{{2, 0}, false}, Case{{3, 0}, true}, Case{{1, 1}, false},
          Case{{0, 2}, false}, Case{{0, 3}, true}, Case{{199, 0}, false}, Case{{196, 0}, true},
          Case{{0, 149}, false}, Case{{0, 146}, true}, Case{{199, 149}, false},
          Case{{197, 148}, true}, Case{{100, 75}, true}}) {
        EXPECT_EQ(mask.contains(c.point), c.inside) << c.point.x() << "," << c.point.y();
    }
    // The shape follows every size change.
    dialog.resize(260, 180);
    EXPECT_FALSE(dialog.mask().contains(QPoint(259, 179)));
    EXPECT_TRUE(dialog.mask().contains(QPoint(199, 149)));
    EXPECT_TRUE(dialog.mask().contains(QPoint(256, 179)));
}

TEST_F(SkinDialogTest, IconTitleAndCaptionButtons) {
    SkinDialog dialog(nullptr, WindowStyle::kMainWindow);
    dialog.setWindowTitle(u"拍照"_qs);
    ASSERT_TRUE(dialog.ApplyDialogStyle(kShapedDialog));
    Show(&dialog);
    const QImage shot = Grab(&dialog);
    // The icon covers x up to 21, so (22, 19) already shows the caption middle.
    EXPECT_PIXEL(shot, 6, 4, kIcon);
    EXPECT_PIXEL(shot, 21, 19, kIcon);
    EXPECT_PIXEL(shot, 22, 19, kCaptionMid);
    // The title is written in white from (28, 6), in the caption band.
    EXPECT_GT(CountNear(shot, QRect(28, 6, 40, 16), qRgb(255, 255, 255)), 10);
    // Checks that no near-white pixels (within 8) appear below the 24 px caption band, so the
    // title stays inside it.
    EXPECT_EQ(CountNear(shot, QRect(0, 24, 200, 126), qRgb(255, 255, 255), 8), 0);

    // The buttons sit 30 px apart from the right. Maximise and restore share the same slot and
    // only one is shown at a time.
    const QRect places[] = {{110, 2, 28, 20}, {140, 2, 28, 20}, {170, 2, 28, 20}};
    EXPECT_EQ(dialog.CaptionButton(SkinDialog::kMinimiseButtonId)->geometry(), places[0]);
    EXPECT_EQ(dialog.CaptionButton(SkinDialog::kMaximiseButtonId)->geometry(), places[1]);
    EXPECT_EQ(dialog.CaptionButton(SkinDialog::kRestoreButtonId)->geometry(), places[1]);
    EXPECT_EQ(dialog.CaptionButton(SkinDialog::kCloseButtonId)->geometry(), places[2]);
}

TEST_F(SkinDialogTest, CaptionButtonsMaximiseRestoreMinimiseAndClose) {
    SkinDialog dialog(nullptr, WindowStyle::kMainWindow);
    ASSERT_TRUE(dialog.ApplyDialogStyle(kShapedDialog));
    Show(&dialog);
    SkinButton* maximise = dialog.CaptionButton(SkinDialog::kMaximiseButtonId);
    SkinButton* restore = dialog.CaptionButton(SkinDialog::kRestoreButtonId);

    mouse::Click(maximise, {10, 10});
    EXPECT_TRUE(dialog.isMaximized());
    EXPECT_TRUE(maximise->isHidden());
    EXPECT_FALSE(restore->isHidden());
    // Placed again at the new width, and shaped at the new size.
    EXPECT_EQ(restore->geometry().x(), dialog.width() - 60);
    EXPECT_FALSE(dialog.mask().contains(QPoint(dialog.width() - 1, 0)));

    mouse::Click(restore, {10, 10});
    EXPECT_FALSE(dialog.isMaximized());
    EXPECT_FALSE(maximise->isHidden());
    EXPECT_TRUE(restore->isHidden());
    EXPECT_EQ(dialog.size(), QSize(200, 150));

    mouse::Click(dialog.CaptionButton(SkinDialog::kMinimiseButtonId), {10, 10});
    EXPECT_TRUE(dialog.isMinimized());
    // The window is shown normally again before clicking close, which is then expected to hide it.
    dialog.showNormal();
    mouse::Click(dialog.CaptionButton(SkinDialog::kCloseButtonId), {10, 10});
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SkinDialogTest, WithoutSystemMenuThereAreNoCaptionButtons) {
    SkinDialog dialog(nullptr, WindowStyle::kCaption | WindowStyle::kThickFrame);
    ASSERT_TRUE(dialog.ApplyDialogStyle(kShapedDialog));
    Show(&dialog);
    for (int id : {SkinDialog::kMinimiseButtonId, SkinDialog::kMaximiseButtonId,
                   SkinDialog::kRestoreButtonId, SkinDialog::kCloseButtonId}) {
        EXPECT_EQ(dialog.CaptionButton(id), nullptr);
    }
    // (171, 3), where the close button would be, shows the caption middle instead.
    EXPECT_PIXEL(Grab(&dialog), 171, 3, kCaptionMid);
}

TEST_F(SkinDialogTest, FrameIsRenderedOncePerSizeAndOnRequest) {
    CountingDialog dialog(nullptr, WindowStyle::kMainWindow);
    ASSERT_TRUE(dialog.ApplyDialogStyle(kPlainDialog));
    Show(&dialog);
    Grab(&dialog);
    const int draws = dialog.draws;
    EXPECT_GE(draws, 1);
    Grab(&dialog);
    // Another grab or repaint at the same size reuses the rendered frame without drawing again.
    dialog.repaint();
    EXPECT_EQ(dialog.draws, draws);

    // A size change renders the whole frame once.
    dialog.resize(210, 150);
    Grab(&dialog);
    EXPECT_EQ(dialog.draws, draws + 1);
    EXPECT_EQ(dialog.lastParts, SkinDialog::kWholeFrame);

    // An explicit request renders only the asked-for part. Afterwards the pending parts are 0.
    dialog.RedrawFrame(SkinDialog::kCaptionRow);
    Grab(&dialog);
    EXPECT_EQ(dialog.draws, draws + 2);
    EXPECT_EQ(dialog.lastParts, SkinDialog::kCaptionRow);
    EXPECT_EQ(dialog.RedrawParts(), 0u);
}

TEST_F(SkinDialogTest, PanelWithoutBackgroundShowsItsParentsPicture) {
    SkinDialog window(nullptr, WindowStyle::kMainWindow);
    ASSERT_TRUE(window.ApplyDialogStyle(kPlainDialog));
    SkinDialog panel(&window, WindowStyle::kChildPanel);
    ASSERT_TRUE(panel.ApplyDialogStyle(kTransparentDialog));
    panel.setGeometry(21, 40, 50, 30);
    Show(&window);
    QImage shot = Grab(&window);
    // Background columns repeat every four pixels from x = 3.
    EXPECT_PIXEL(shot, 21, 40, kBackgroundB);
    EXPECT_PIXEL(shot, 22, 41, kBackgroundB);
    EXPECT_PIXEL(shot, 24, 45, kBackgroundA);
    const QImage alone = Grab(&panel);
    EXPECT_PIXEL(alone, 0, 0, kBackgroundB);
    EXPECT_PIXEL(alone, 3, 4, kBackgroundA);

    // Moved over another part of the parent, it shows that part.
    panel.move(22, 40);
    shot = Grab(&window);
    EXPECT_PIXEL(shot, 22, 40, kBackgroundB);
    EXPECT_PIXEL(shot, 24, 40, kBackgroundA);
    EXPECT_PIXEL(Grab(&panel), 0, 0, kBackgroundB);
    EXPECT_PIXEL(Grab(&panel), 2, 0, kBackgroundA);
}

TEST_F(SkinDialogTest, SolidAndPartlyAppliedStylesFillWithTheBackgroundColour) {
    SkinDialog solid(nullptr, 0);
    ASSERT_TRUE(solid.ApplyDialogStyle(kSolidDialog));
    Show(&solid);
    EXPECT_PIXEL(Grab(&solid), 0, 0, kSolidBackground);

    SkinDialog broken(nullptr, WindowStyle::kPopupDialog);
    // The failed style leaves style id 0 but keeps the parts it did load: the caption-left image
    // is set and the caption-middle image is not. The window then fills with the solid background
    // colour.
    EXPECT_FALSE(broken.ApplyDialogStyle(kBrokenDialog));
    EXPECT_EQ(broken.StyleId(), 0u);
    EXPECT_FALSE(broken.Look().captionLeft.isNull());
    EXPECT_TRUE(broken.Look().captionMid.isNull());
    Show(&broken);
    EXPECT_PIXEL(Grab(&broken), 100, 100, kSolidBackground);

    SkinDialog missing(nullptr, WindowStyle::kPopupDialog);
    // An unknown style id fails.
    EXPECT_FALSE(missing.ApplyDialogStyle(999));
}

TEST_F(SkinDialogTest, StartUpMovesControlsBelowTheSkinsCaption) {
    SkinDialog dialog(nullptr, WindowStyle::kPopupDialog);
    ASSERT_TRUE(dialog.ApplyDialogStyle(kShapedDialog));
    QWidget* control = new QWidget(&dialog);
    control->setGeometry(10, 10, 20, 20);
    // For a 100 × 50 client area the window adds 1 px on each side and the 24 px caption plus 1 px
    // at the bottom, giving 102 × 75.
    EXPECT_EQ(dialog.WindowSizeForClient({100, 50}), QSize(102, 50 + 24 + 1));
    dialog.InitDialog();
    // InitDialog shifts controls by (1, 24), so (10, 10) becomes (11, 34). A second call must not
    // shift them again.
    EXPECT_EQ(control->geometry(), QRect(11, 34, 20, 20));
    dialog.InitDialog();
    EXPECT_EQ(control->geometry(), QRect(11, 34, 20, 20));
    // The caption band of the skin is 24 pixels high.
    dialog.resize(200, 150);
    EXPECT_EQ(dialog.HitTest({100, 23}), SkinDialog::kHitCaption);
    EXPECT_EQ(dialog.HitTest({100, 24}), SkinDialog::kHitClient);
}

}  // namespace
