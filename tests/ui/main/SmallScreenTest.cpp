// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "capture/CaptureWnd.h"
#include "resources/TemplateMainWindow.h"
#include "ui/controls/SkinButton.h"
#include "ui/main/VorelDlg.h"
#include "ui/photos/ShootBar.h"
#include "ui/photos/ThumbStrip.h"

// The main window on a screen whose work area (1024 × 700) is smaller than the window's
// template (this program runs on such a screen).
namespace {

using namespace MainWindowIds;

// Every test here assumes the fixture gives a primary screen with a 1024 × 700 work area. The
// first test checks this with ASSERT_EQ before measuring anything.
class SmallScreenTest : public MainWindowTest {
  protected:
    // availableGeometry is the screen minus the areas the desktop reserves, such as panels. Every
    // containment check below compares against that, not the full screen.
    static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Whether the control shows whole on the screen and is what a click at its middle reaches.
    static ::testing::AssertionResult Reachable(CVorelDlg& window, QWidget* control) {
        // A missing or hidden control fails here first, so the geometry checks below never
        // dereference a null pointer.
        if (control == nullptr || !control->isVisible()) {
            return ::testing::AssertionFailure() << "not shown";
        }
        // This is the control's own rectangle in screen coordinates: its global top-left plus its
        // size. A control partly beyond the work area fails even if its middle shows.
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        if (!WorkArea().contains(onScreen)) {
            return ::testing::AssertionFailure() << "off the work area";
        }
        // childAt takes window coordinates, so the screen middle is mapped back first. childAt
        // returns the deepest visible child under the point, so anything painted on top of the
        // control makes this differ.
        const QPoint middle = window.mapFromGlobal(onScreen.center());
        if (window.childAt(middle) != control) {
            return ::testing::AssertionFailure() << "covered by another control";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SmallScreenTest, OpensOnTheWorkAreaWithEveryControlOnIt) {
    // Every size and position below assumes this work area. On another screen the test stops here
    // instead of reporting layout failures that are not the layout's.
    ASSERT_EQ(WorkArea().size(), QSize(1024, 700));
    auto window = Open();
    // frameGeometry includes the window's frame, so the whole window, caption included, must fit
    // on the work area.
    EXPECT_TRUE(WorkArea().contains(window->frameGeometry()));
    for (int id : {SkinDialog::kMinimiseButtonId, SkinDialog::kMaximiseButtonId,
                   SkinDialog::kCloseButtonId}) {
        // On failure the id is printed in hexadecimal.
        EXPECT_TRUE(Reachable(*window, window->CaptionButton(id))) << std::hex << id;
    }
    // Each id is cast to int so that the braced list has a single element type for the range-for.
    for (int id : {int(kSettingsLink), int(kMirror), int(kTrueSide), int(kResetEffect),
                   int(kOnlineTab), int(kLocalTab)}) {
        EXPECT_TRUE(Reachable(*window, window->control(id))) << id;
    }

    // The live picture keeps its aspect ratio; nothing overlaps it or leaves the window.
    const QRect preview = window->CaptureWnd()->geometry();
    EXPECT_LE(preview.width(), 640);
    // The preview must be 4:3, allowing a difference of up to 4 between 3·width and 4·height. For
    // example, 640 × 480 gives 1920 − 1920 = 0, and 640 × 481 gives 1920 − 1924 = −4, which still
    // passes.
    EXPECT_LE(std::abs(preview.width() * 3 - preview.height() * 4), 4)
        << preview.width() << "x" << preview.height();
    const QRect list = window->control(kEffectList)->geometry();
    const QRect gallery = window->GalleryArea()->geometry();
    const QRect bar = window->ShootBar()->geometry();
    const QRect strip = window->PhotoStrip()->geometry();
    // QRect right() and bottom() are the last pixel inside the rectangle. These strict comparisons
    // therefore let neighbours touch but never share a pixel.
    EXPECT_LT(list.right(), preview.left());
    EXPECT_GT(gallery.left(), preview.right());
    EXPECT_GT(bar.top(), preview.bottom());
    EXPECT_GT(strip.top(), bar.bottom());
    for (const QRect& part : {list, gallery, bar, strip}) {
        EXPECT_TRUE(window->rect().contains(part));
    }
    // The shooting panel's buttons still fit side by side.
    EXPECT_GE(bar.width(), 493);
}

TEST_F(SmallScreenTest, MaximiseFillsTheWorkAreaExactlyAndRestoreGoesBack) {
    auto window = Open();
    // Saved so that the restore step can require exactly this geometry back.
    const QRect opened = window->geometry();
    SkinButton* maximise = window->CaptionButton(SkinDialog::kMaximiseButtonId);
    ASSERT_TRUE(Reachable(*window, maximise));
    QTest::mouseClick(maximise, Qt::LeftButton);
    EXPECT_TRUE(window->isMaximized());
    // The maximised geometry is waited for instead of read once, because the resize can arrive
    // after the click returns. The streamed size shows what the window reached if it times out.
    EXPECT_TRUE(WaitFor([&] { return window->geometry() == WorkArea(); }, 2000))
        << window->geometry().width() << "x" << window->geometry().height();
    // Once maximised, the caption offers a restore button under its own id. It is looked up only
    // after the click.
    SkinButton* restore = window->CaptionButton(SkinDialog::kRestoreButtonId);
    EXPECT_TRUE(Reachable(*window, restore));
    EXPECT_TRUE(Reachable(*window, window->CaptionButton(SkinDialog::kCloseButtonId)));

    QTest::mouseClick(restore, Qt::LeftButton);
    EXPECT_FALSE(window->isMaximized());
    // Restoring must bring back the exact geometry from before maximising, not just any smaller
    // size.
    EXPECT_TRUE(WaitFor([&] { return window->geometry() == opened; }, 2000));
    EXPECT_TRUE(Reachable(*window, window->CaptionButton(SkinDialog::kMaximiseButtonId)));
}

TEST_F(SmallScreenTest, TheCloseButtonClosesTheWindow) {
    auto window = Open();
    SkinButton* close = window->CaptionButton(SkinDialog::kCloseButtonId);
    ASSERT_TRUE(Reachable(*window, close));
    QTest::mouseClick(close, Qt::LeftButton);
    // Hiding is waited for, since closing can take effect after the click has returned.
    EXPECT_TRUE(WaitFor([&] { return !window->isVisible(); }, 2000));
}

}  // namespace
