// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ControlsPreview.h"
#include "FixtureSkin.h"
#include "resources/TemplateControlsPreview.h"
#include "support/BuiltSkin.h"
#include "ui/controls/DialogControls.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinStatic.h"

namespace {

using namespace ControlsPreviewIds;

// Colour the grab shows outside the window's mask, such as at its rounded corners; the frame test
// expects it nowhere inside the mask.
const QRgb kDesk = qRgb(0x4A, 0x55, 0x60);

// The preview on the program's own skin, grabbed as it shows.
class ControlsPreviewTest : public ::testing::Test {
  protected:
    // Every test draws with the program's built skin, loaded once before the suite's first test.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadBuiltSkin()); }
    void SetUp() override {
        preview_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview_));
        // ShowStates runs before Screenshot, so the one picture every test reads shows the states
        // StatesLookDifferent compares.
        preview_.ShowStates();
        shot_ = preview_.Screenshot();
        // Kept beside the tests for people to look at.
        const char* bin = std::getenv("ZEMRA_BIN_DIR");
        // TestMain sets ZEMRA_BIN_DIR when it is missing, so bin is set here; the result of save
        // is not checked, so an unwritable folder fails no test.
        shot_.save(QString::fromLocal8Bit(bin) + u"/../tests/controls-preview.png"_qs);
    }
    // Crops the shared screenshot to a control's geometry, so all parts come from the same grab.
    QImage Part(int id) { return shot_.copy(preview_.control(id)->geometry()); }
    // How many pixels of two equally sized pictures differ.
    static int Differences(const QImage& a, const QImage& b) {
        int count = 0;
        // Only the common area is compared: a 10×10 against a 12×10 picture checks 100 pixels and
        // ignores the extra 20.
        for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
            for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
            }
        }
        return count;
    }

    ControlsPreview preview_;
    QImage shot_;
};

TEST_F(ControlsPreviewTest, EveryControlIsSkinnedAndInsideTheClientArea) {
    EXPECT_TRUE(preview_.IsComplete());
    const int caption = preview_.CaptionHeight();
    // Client area: 4 pixels in from the left, right and bottom edges and below the caption; every
    // control must fit inside it.
    const QRect client = preview_.rect().adjusted(4, caption, -4, -4);
    QList<QWidget*> controls;
    // Ids from the first to the last preview control are tried in turn; ids with no control are
    // skipped, and exactly 30 must exist.
    for (int id = kButtonsHeading; id <= kMenuButton; ++id) {
        if (QWidget* control = preview_.control(id)) {
            controls.append(control);
            EXPECT_TRUE(client.contains(control->geometry())) << id;
        }
    }
    EXPECT_EQ(controls.size(), 30);
    // No two controls overlap.
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << ControlIdOf(controls[i]).value_or(0) << " and "
                << ControlIdOf(controls[j]).value_or(0);
        }
    }
}

TEST_F(ControlsPreviewTest, FrameIsShapedAndDrawnEverywhereElse) {
    // The rounded corners show the desk; the rest of the window is drawn, never left black.
    EXPECT_PIXEL(shot_, 0, 0, kDesk);
    EXPECT_PIXEL(shot_, shot_.width() - 1, 0, kDesk);
    EXPECT_PIXEL(shot_, 0, shot_.height() - 1, kDesk);
    EXPECT_PIXEL(shot_, shot_.width() - 1, shot_.height() - 1, kDesk);
    const QRegion shape = preview_.mask();
    int desk = 0;
    int black = 0;
    for (int y = 0; y < shot_.height(); ++y) {
        for (int x = 0; x < shot_.width(); ++x) {
            // Alpha is masked off so only the RGB value is compared.
            const QRgb pixel = shot_.pixel(x, y) & 0xFFFFFF;
            if (!shape.contains(QPoint(x, y))) {
                EXPECT_EQ(pixel, kDesk & 0xFFFFFF);
                continue;
            }
            // Inside the shape, the desk colour would mean an unpainted spot and pure black an
            // undrawn one; both counts must stay zero.
            desk += pixel == (kDesk & 0xFFFFFF) ? 1 : 0;
            black += pixel == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(desk, 0);
    EXPECT_EQ(black, 0);
}

TEST_F(ControlsPreviewTest, StatesLookDifferent) {
    // Each pair of states must differ in more than the given number of pixels: a looser bound for
    // the small check box, a stricter one for the progress bar.
    EXPECT_GT(Differences(Part(kPushNormal), Part(kPushPressed)), 20);
    EXPECT_GT(Differences(Part(kPushNormal), Part(kPushHover)), 20);
    EXPECT_GT(Differences(Part(kPushNormal), Part(kPushDisabled)), 20);
    EXPECT_GT(Differences(Part(kCheckOff), Part(kCheckOn)), 10);
    EXPECT_GT(Differences(Part(kTabOnline), Part(kTabLocal)), 20);
    EXPECT_GT(Differences(Part(kProgressEmpty), Part(kProgressFull)), 100);
    EXPECT_TRUE(preview_.control<SkinStatic>(kLinkHover)->IsHovering());
    EXPECT_NE(preview_.control<SkinStatic>(kLinkHover)->TextColour(),
              preview_.control<SkinStatic>(kLink)->TextColour());
    // The text is drawn in the skin's fonts, in Chinese.
    const QImage label = Part(kLabel);
    int ink = 0;
    for (int y = 0; y < label.height(); ++y) {
        for (int x = 0; x < label.width(); ++x) {
            // A pixel darker than mid grey counts as ink; more than 30 such pixels show the
            // label's text was drawn.
            ink += qGray(label.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 30);
}

}  // namespace
