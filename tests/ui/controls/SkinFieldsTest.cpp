// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

#include "FixtureSkin.h"
#include "MouseDriver.h"
#include "ui/controls/SkinComboBox.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/SkinEdit.h"

namespace {

using namespace fixture;

// An edit box and a drop-down list on a skinned window, both framed by the five-state strip
// (normal, pressed, disabled, focused, hover), so that a pixel of the frame tells the state.
class SkinFieldsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadFixtureSkin();
        host_.ApplyDialogStyle(kSolidDialog);
        host_.setGeometry(50, 50, 300, 200);
        edit_ = new SkinEdit(&host_);
        ASSERT_TRUE(edit_->ApplyEditStyle(kPushButton31));
        edit_->setGeometry(10, 10, 120, 24);
        combo_ = new SkinComboBox(&host_);
        ASSERT_TRUE(combo_->ApplyComboStyle(kPushButton31));
        combo_->addItems({QStringLiteral("第一个"), QStringLiteral("第二个")});
        combo_->setGeometry(10, 60, 120, 30);
        host_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
        // Neither starts with the keyboard.
        host_.setFocus();
        mouse::Away(&host_);
    }
    void TearDown() override { mouse::Away(&host_); }
    // The frame's colour at the control's left edge, clear of any text.
    QRgb Frame(QWidget* control) {
        return Grab(&host_).pixel(control->geometry().topLeft() + QPoint(2, 2));
    }

    SkinDialog host_{nullptr, 0};
    SkinEdit* edit_ = nullptr;
    SkinComboBox* combo_ = nullptr;
};

TEST_F(SkinFieldsTest, EditFrameFollowsHoverFocusAndEnabling) {
    EXPECT_EQ(Frame(edit_), kNormal);
    mouse::Move(edit_, {20, 12});
    EXPECT_EQ(Frame(edit_), kHover);
    // While typing, the focused frame wins over the hover frame.
    mouse::Click(edit_, {20, 12});
    ASSERT_TRUE(edit_->hasFocus());
    EXPECT_EQ(Frame(edit_), kFocused);
    QTest::keyClicks(edit_, QStringLiteral("abc"));
    EXPECT_EQ(edit_->text(), QStringLiteral("abc"));
    mouse::Away(&host_);
    combo_->setFocus();
    EXPECT_EQ(Frame(edit_), kNormal);
    edit_->setEnabled(false);
    EXPECT_EQ(Frame(edit_), kDisabled);
}

TEST_F(SkinFieldsTest, ListFrameShowsTheOpenListAndItsHeightIsThePictures) {
    // The strip's frames are 20 pixels high: so is the box, whatever it was given.
    EXPECT_EQ(combo_->sizeHint().height(), 20);
    EXPECT_EQ(Frame(combo_), kNormal);
    combo_->showPopup();
    EXPECT_TRUE(combo_->IsListOpen());
    EXPECT_EQ(Frame(combo_), kPressed);
    // Closed by a click elsewhere, without hidePopup.
    combo_->view()->window()->hide();
    EXPECT_FALSE(combo_->IsListOpen());
    mouse::Away(&host_);
    EXPECT_EQ(Frame(combo_), kNormal);

    // The keyboard still chooses, and the chosen entry is written in the box.
    const QImage before = Grab(&host_).copy(combo_->geometry());
    combo_->setFocus();
    QTest::keyClick(combo_, Qt::Key_Down);
    EXPECT_EQ(combo_->currentIndex(), 1);
    EXPECT_NE(Grab(&host_).copy(combo_->geometry()), before);
    combo_->setEnabled(false);
    EXPECT_EQ(Frame(combo_), kDisabled);
}

}  // namespace
