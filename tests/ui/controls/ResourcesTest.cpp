// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include "MouseDriver.h"
#include "platform/Metrics.h"
#include "resources/ControlFactory.h"
#include "resources/DialogUnits.h"
#include "resources/Menus.h"
#include "resources/TemplateControlsPreview.h"
#include "resources/Templates.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/SkinStatic.h"

namespace {

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    // Worked cases: 1·6/4 = 1.5 gives 2, −1·6/4 gives −2 and 7·6/−4 = −10.5 gives −11, so halves
    // round away from zero; a zero divisor and a result too large for int, 0x7FFFFFFF·4, both give
    // −1.
    for (const Case& c : {Case{1, 6, 4, 2}, Case{3, 6, 4, 5}, Case{2, 6, 4, 3}, Case{-1, 6, 4, -2},
                          Case{-3, 6, 4, -5}, Case{5, 12, 8, 8}, Case{7, 6, -4, -11},
                          Case{1, 1, 0, -1}, Case{0x7FFFFFFF, 4, 1, -1}}) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "·" << c.b << "/" << c.c;
    }
    // Each of x, y, width and height converts on its own.
    EXPECT_EQ(DialogUnitsToPixels(QRect(203, 249, 50, 14)), QRect(305, 374, 75, 21));
    // Every expected value here is the input times 1.5 with halves rounded up, e.g. 7 → 10.5 → 11
    // and 235 → 352.5 → 353.
    EXPECT_EQ(DialogUnitsToPixels(QRect(7, 9, 235, 8)), QRect(11, 14, 353, 12));
}

TEST(Menus, BuildFromTemplateWithCommandsChecksAndGreyedItems) {
    auto menu = LoadMenu(ControlsPreviewIds::kMenuId);
    ASSERT_NE(menu, nullptr);
    // An unknown menu id gives no menu, and GetSubMenu gives null for a position with no popup.
    EXPECT_EQ(LoadMenu(123456), nullptr);
    QMenu* popup = GetSubMenu(menu.get(), 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetSubMenu(menu.get(), 1), nullptr);
    ASSERT_EQ(popup->actions().size(), 4);

    QAction* single = FindMenuItem(menu.get(), ControlsPreviewIds::kCommandSingle);
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->isChecked());
    EXPECT_EQ(single->text(), QStringLiteral("单拍模式"));
    EXPECT_FALSE(FindMenuItem(menu.get(), ControlsPreviewIds::kCommandEmoticon)->isEnabled());
    // The popup's third entry is a separator, counted among its 4 actions.
    EXPECT_TRUE(popup->actions()[2]->isSeparator());
    EXPECT_EQ(FindMenuItem(menu.get(), 0), nullptr);

    EXPECT_TRUE(CheckMenuItemByPosition(popup, 1, true));
    EXPECT_TRUE(FindMenuItem(popup, ControlsPreviewIds::kCommandSeries)->isChecked());
    // Position 2 is the separator and 9 is out of range, so neither can be checked.
    EXPECT_FALSE(CheckMenuItemByPosition(popup, 2, true));
    EXPECT_FALSE(CheckMenuItemByPosition(popup, 9, true));
    EXPECT_TRUE(CheckMenuItem(menu.get(), ControlsPreviewIds::kCommandSingle, false));
    EXPECT_FALSE(single->isChecked());
}

// A check box belongs beside an item that toggles something, checked or not, and nowhere else:
// on the drawn menu, the check column of a command is bare background.
TEST(Menus, ACheckBoxIsDrawnOnlyBesideToggleItems) {
    // Items with kToggle or kChecked become checkable; item 5 starts as a plain command.
    const MenuItemTemplate items[] = {
        {1, u"开关", MenuFlag::kToggle, {}},
        {2, u"删除", 0, {}},
        {3, u"已开", MenuFlag::kChecked, {}},
        {4, u"关于", 0, {}},
        {5, u"后来打勾", 0, {}},
    };
    // A menu bar with a single popup that holds the items above.
    const MenuItemTemplate bar[] = {{0, u"", 0, items}};
    auto menu = LoadMenu(MenuTemplate{900, bar});
    QMenu* popup = GetSubMenu(menu.get(), 0);
    ASSERT_NE(popup, nullptr);
    // Checked while the program runs: it toggles from then on.
    ASSERT_TRUE(CheckMenuItem(popup, 5, true));
    // The expected checkability of items 1 to 5; item 5 counts as a toggle because of the check
    // just set.
    const bool toggles[] = {true, false, true, false, true};
    popup->adjustSize();
    const QImage drawn = popup->grab().toImage();
    const QList<QAction*> actions = popup->actions();
    ASSERT_EQ(actions.size(), 5);
    // The text starts past the check column, which the first fifth of the row holds.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(actions[i]->isCheckable(), toggles[i]) << i;
        // Each row is shrunk by 2 pixels to stay off its edges; its right end at mid height gives
        // the background colour.
        const QRect row = popup->actionGeometry(actions[i]).adjusted(2, 2, -2, -2);
        const QRgb background = drawn.pixel(row.right(), row.center().y());
        bool marked = false;
        for (int y = row.top(); y <= row.bottom(); ++y) {
            // Any pixel in the left fifth that differs from the background counts as a drawn check
            // box.
            for (int x = row.left(); x < row.left() + row.width() / 5; ++x) {
                marked = marked || drawn.pixel(x, y) != background;
            }
        }
        EXPECT_EQ(marked, toggles[i]) << "item " << i;
    }
}

TEST(Menus, TrackPopupMenuReturnsTheChosenCommandOrZero) {
    auto menu = LoadMenu(ControlsPreviewIds::kMenuId);
    QMenu* popup = GetSubMenu(menu.get(), 0);
    const auto answer = [](QList<Qt::Key> keys) {
        // The keys are queued on a zero timer, so they are sent from the event loop while
        // TrackPopupMenu waits, to whichever popup is active then.
        QTimer::singleShot(0, [keys] {
            QWidget* open = QApplication::activePopupWidget();
            ASSERT_NE(open, nullptr);
            for (Qt::Key key : keys) {
                QTest::keyClick(open, key);
            }
        });
    };
    answer({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    // The first Down highlights position 0 and the second position 1, which holds kCommandSeries;
    // Return chooses it.
    EXPECT_EQ(TrackPopupMenu(popup, QPoint(10, 10)), ControlsPreviewIds::kCommandSeries);
    answer({Qt::Key_Escape});
    // Escape closes the popup without a choice, so the result is 0.
    EXPECT_EQ(TrackPopupMenu(popup, QPoint(10, 10)), 0);
}

// A small popup dialog: a caption and a one-pixel border move the controls by (1, caption).
const ControlTemplate kTestControls[] = {
    {1, ControlKind::PushButton, u"确定", {10, 20, 50, 14}, ControlStyle::kDefault, 0},
    {10,
     ControlKind::RadioButton,
     u"慢",
     {10, 40, 30, 10},
     ControlStyle::kGroupStart | ControlStyle::kAutoRadio,
     0},
    {11, ControlKind::RadioButton, u"快", {50, 40, 30, 10}, ControlStyle::kAutoRadio, 0},
    {20,
     ControlKind::RadioButton,
     u"关",
     {10, 60, 30, 10},
     ControlStyle::kGroupStart | ControlStyle::kAutoRadio,
     0},
    {21, ControlKind::RadioButton, u"开", {50, 60, 30, 10}, ControlStyle::kAutoRadio, 0},
    {22, ControlKind::RadioButton, u"手动", {90, 60, 30, 10}, 0, 0},
    {30,
     ControlKind::Edit,
     u"改进",
     {10, 80, 100, 30},
     ControlStyle::kMultiLine | ControlStyle::kReadOnly | ControlStyle::kGroupStart,
     0},
    {31, ControlKind::Static, u"隐藏", {10, 120, 60, 8}, ControlStyle::kHidden, 0},
    {32, ControlKind::Edit, u"", {80, 120, 60, 14}, ControlStyle::kDisabled, 0},
    {40, ControlKind::Custom, u"", {150, 10, 40, 40}, 0, 0},
};
// 200 by 150 dialog units become a 300 by 225 pixel client area.
const WindowTemplate kTestWindow = {7000,         u"测试窗口", 200, 150, WindowStyle::kPopupDialog,
                                    kTestControls};

class FactoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Control 40 is built by this callback instead of the factory; the label is kept so the
        // test can compare it with what the dialog finds under that id.
        const ControlOverride overrides[] = {{40, [this](const ControlTemplate&, QWidget* parent) {
                                                  custom_ =
                                                      new QLabel(QStringLiteral("own"), parent);
                                                  return custom_;
                                              }}};
        ok_ = CreateDialogFromTemplate(dialog_, kTestWindow, overrides);
    }
    SkinDialog dialog_;
    QLabel* custom_ = nullptr;
    bool ok_ = false;
};

TEST_F(FactoryTest, BuildsTheWindowAndFindsControlsById) {
    EXPECT_TRUE(ok_);
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("测试窗口"));
    EXPECT_TRUE(dialog_.IsInitialised());
    // Client 300 × 225 plus the border on three sides and the caption on top.
    EXPECT_EQ(dialog_.size(), QSize(302, 225 + Metrics::kCaptionHeight + 1));

    auto* ok = dialog_.control<SkinButton>(1);
    ASSERT_NE(ok, nullptr);
    // (10, 20, 50, 14) in dialog units becomes (15, 30, 75, 21), moved right by the 1-pixel border
    // and down by the caption.
    EXPECT_EQ(ok->geometry(), QRect(15 + 1, 30 + Metrics::kCaptionHeight, 75, 21));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    EXPECT_EQ(dialog_.control(99), nullptr);

    auto* notes = dialog_.control<QPlainTextEdit>(30);
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isReadOnly());
    EXPECT_TRUE(dialog_.control(31)->isHidden());
    EXPECT_FALSE(dialog_.control<QLineEdit>(32)->isEnabled());
    EXPECT_EQ(dialog_.control(40), custom_);
    // (150, 10, 40, 40) becomes (225, 15, 60, 60) after the same scaling and offset.
    EXPECT_EQ(custom_->geometry(), QRect(225 + 1, 15 + Metrics::kCaptionHeight, 60, 60));
    // Without the system menu style bits there would be none; a popup dialog has a close button.
    EXPECT_NE(dialog_.control(SkinDialog::kCloseButtonId), nullptr);
    EXPECT_EQ(dialog_.control(SkinDialog::kMaximiseButtonId), nullptr);
}

TEST_F(FactoryTest, AutoRadioButtonsKeepToTheirGroup) {
    dialog_.show();
    // kGroupStart opens a new group: 10 and 11 form one, 20, 21 and 22 another, and the edit at 30
    // starts a third.
    auto* slow = dialog_.control<SkinButton>(10);
    auto* fast = dialog_.control<SkinButton>(11);
    auto* off = dialog_.control<SkinButton>(20);
    auto* on = dialog_.control<SkinButton>(21);
    auto* manual = dialog_.control<SkinButton>(22);
    slow->SetCheck(1);
    off->SetCheck(1);

    mouse::Click(fast, QPoint(5, 5));
    EXPECT_EQ(slow->GetCheck(), 0);
    EXPECT_EQ(fast->GetCheck(), 1);
    // Checking 11 unchecks only 10 in its group; 20 in the other group stays checked.
    EXPECT_EQ(off->GetCheck(), 1);

    // Clicking the checked one changes nothing.
    int clicks = 0;
    QObject::connect(fast, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    mouse::Click(fast, QPoint(5, 5));
    EXPECT_EQ(fast->GetCheck(), 1);
    // clicked is still emitted once even though the check state stays the same.
    EXPECT_EQ(clicks, 1);

    mouse::Click(on, QPoint(5, 5));
    EXPECT_EQ(off->GetCheck(), 0);
    EXPECT_EQ(on->GetCheck(), 1);
    EXPECT_EQ(fast->GetCheck(), 1);

    // A radio button that is not automatic leaves checking to the window's code.
    mouse::Click(manual, QPoint(5, 5));
    // 22 lacks kAutoRadio, so the click neither checks it nor clears 21.
    EXPECT_EQ(manual->GetCheck(), 0);
    EXPECT_EQ(on->GetCheck(), 1);
}

TEST(Templates, PreviewTemplateIsRegistered) {
    const WindowTemplate* preview = FindWindowTemplate(ControlsPreviewIds::kTemplateId);
    ASSERT_NE(preview, nullptr);
    // Lookups return the address of the registered template itself; an id with no template gives
    // null.
    EXPECT_EQ(preview, &kControlsPreviewTemplate);
    EXPECT_EQ(FindWindowTemplate(1), nullptr);
    EXPECT_EQ(FindMenuTemplate(ControlsPreviewIds::kMenuId), &kControlsPreviewMenu);
}

}  // namespace
