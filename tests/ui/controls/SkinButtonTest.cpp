// SPDX-License-Identifier: GPL-3.0-or-later
#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "FixtureSkin.h"
#include "MouseDriver.h"
#include "ui/controls/DialogControls.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinDialog.h"

namespace {

using namespace fixture;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
  public:
    // The filter is installed when the counter is built, so only paints that arrive after
    // construction are counted.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    // Returns false so the paint still reaches the widget. Counting never changes what gets drawn,
    // and the watched object is not checked because the counter is installed on one widget only.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Buttons on a skinned window with a plain dark background.
class SkinButtonTest : public ::testing::Test {
  protected:
    // Loads the fixture skin before any style is applied, both here and in Add. The host is placed
    // at (50, 50) with a 300 × 200 size, which every button test lays out against.
    void SetUp() override {
        LoadFixtureSkin();
        host_.ApplyDialogStyle(kSolidDialog);
        host_.setGeometry(50, 50, 300, 200);
    }
    // Each button has host_ as its parent, so the fixture's window deletes it. EXPECT rather than
    // ASSERT lets a style that fails to apply be reported while the test still runs on.
    SkinButton* Add(SkinButton::Kind kind, std::uint32_t style, QRect rect,
                    const QString& text = QString()) {
        auto* button = new SkinButton(text, kind, &host_);
        EXPECT_TRUE(button->ApplyButtonStyle(style));
        button->setGeometry(rect);
        return button;
    }
    // Hover and focus checks need an active window, so this waits for activation rather than
    // exposure. Because it is in a void helper, a failed ASSERT here ends only Show, not the
    // calling test.
    void Show() {
        host_.show();
        host_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    }
    // The colour at the middle of the button's image box, as it shows on the window.
    QRgb FrameColour(SkinButton* button, int x = 5) {
        // Samples in host coordinates at the button's top-left plus (x, 3). For a button at (10,
        // 10) with the default x = 5 that is pixel (15, 13).
        const QImage shot = Grab(&host_);
        return shot.pixel(button->geometry().topLeft() + QPoint(x, 3));
    }
    // Parks the pointer off the window so hover state cannot carry into the next test.
    void TearDown() override { mouse::Away(&host_); }

    // Top-level host with no parent and window style 0.
    SkinDialog host_{nullptr, 0};
};

TEST_F(SkinButtonTest, PushButtonFramesFollowTheState) {
    SkinButton* button = Add(SkinButton::kPush, kPushButton, {10, 10, 60, 24});
    SkinButton* other = Add(SkinButton::kPush, kPushButton, {100, 10, 60, 24});
    Show();
    // The frames sit side by side, 30 px wide. Normal is at x = 0, pressed at x = 30 and hover at
    // x = 60.
    EXPECT_EQ(button->FrameSource(), QRect(0, 0, 30, 20));
    EXPECT_EQ(QColor(FrameColour(button)), QColor(kNormal));

    mouse::Move(button, {30, 12});
    EXPECT_TRUE(button->IsHovering());
    EXPECT_EQ(button->FrameSource().x(), 60);
    EXPECT_EQ(QColor(FrameColour(button)), QColor(kHover));

    // A press while hovering shows the pressed frame, the second one at x = 30, rather than the
    // hover frame.
    mouse::Press(button, {30, 12});
    EXPECT_EQ(button->FrameSource().x(), 30);
    EXPECT_EQ(QColor(FrameColour(button)), QColor(kPressed));
    mouse::Release(button, {30, 12});

    // Leaving shows the normal frame again; the next button takes the hover frame.
    mouse::Move(other, {30, 12});
    EXPECT_FALSE(button->IsHovering());
    EXPECT_EQ(QColor(FrameColour(button)), QColor(kNormal));
    EXPECT_EQ(QColor(FrameColour(other)), QColor(kHover));

    // Without a disabled frame, a disabled button draws like an enabled one.
    other->setEnabled(false);
    EXPECT_EQ(QColor(FrameColour(other)), QColor(kHover));
    mouse::Away(&host_);
    EXPECT_EQ(QColor(FrameColour(other)), QColor(kNormal));
}

// In this layout the focused frame is index 3, hover is 4 and disabled is 2. Hover outranks focus
// once the pointer arrives.
TEST_F(SkinButtonTest, FullStateLayoutHasFocusedAndDisabledFrames) {
    SkinButton* button = Add(SkinButton::kPush, kPushButton31, {10, 10, 60, 24}, u"测试"_qs);
    Show();
    button->setFocus();
    EXPECT_EQ(button->FrameIndex(), 3);
    EXPECT_EQ(QColor(FrameColour(button)), QColor(kFocused));
    mouse::Move(button, {30, 12});
    EXPECT_EQ(button->FrameIndex(), 4);
    EXPECT_EQ(QColor(FrameColour(button)), QColor(kHover));

    // Disabled wins over hover, and the text turns the disabled colour.
    button->setEnabled(false);
    EXPECT_EQ(button->FrameIndex(), 2);
    const QImage shot = Grab(&host_);
    // Pixel (15, 13) is the same spot that FrameColour samples for a button at (10, 10).
    EXPECT_EQ(QColor(shot.pixel(15, 13)), QColor(kDisabled));
    const QRect item = button->geometry();
    // The disabled text is expected as black pixels with no white. After re-enabling and moving
    // away this flips to white text with no black.
    EXPECT_GT(CountNear(shot, item, qRgb(0, 0, 0)), 10);
    EXPECT_EQ(CountNear(shot, item, qRgb(255, 255, 255)), 0);
    button->setEnabled(true);
    mouse::Away(&host_);
    EXPECT_EQ(CountNear(Grab(&host_), item, qRgb(0, 0, 0)), 0);
    EXPECT_GT(CountNear(Grab(&host_), item, qRgb(255, 255, 255)), 10);
}

TEST_F(SkinButtonTest, CheckButtonFramesComeInPairs) {
    // The label text on this check button is what the click at (60, 8) lands on, so clicking the
    // text toggles the check.
    SkinButton* check = Add(SkinButton::kCheck, kCheckButton, {10, 10, 120, 16}, u"声音"_qs);
    SkinButton* pushLike = Add(SkinButton::kCheck, kCheckButton, {10, 40, 120, 16});
    // A push-like check button stretches its frame over the whole width, which is why (120, 45),
    // near its right end, still shows the normal colour.
    pushLike->SetPushLike(true);
    Show();
    // Check frames are 30 × 16. The unchecked states come first, then the checked state at x = 30,
    // and pressed-checked at x = 90.
    EXPECT_EQ(check->FrameSource(), QRect(0, 0, 30, 16));
    QImage shot = Grab(&host_);
    // The frame fills only the image box at the left; the text starts two pixels after it.
    EXPECT_EQ(QColor(shot.pixel(15, 15)), QColor(kNormal));
    EXPECT_EQ(QColor(shot.pixel(45, 11)), QColor(kSolidBackground));
    EXPECT_EQ(QColor(shot.pixel(120, 45)), QColor(kNormal));

    mouse::Click(check, {60, 8});
    EXPECT_EQ(check->GetCheck(), 1);
    EXPECT_EQ(check->FrameSource().x(), 30);
    EXPECT_EQ(QColor(FrameColour(check)), QColor(kNormalChecked));

    // setDown alone selects the pressed-checked frame, with no mouse press needed. It is reset
    // before the next click so the press state does not linger.
    check->setDown(true);
    EXPECT_EQ(check->FrameSource().x(), 90);
    EXPECT_EQ(QColor(FrameColour(check)), QColor(kPressedChecked));
    check->setDown(false);

    mouse::Click(check, {60, 8});
    EXPECT_EQ(check->GetCheck(), 0);
    EXPECT_EQ(QColor(FrameColour(check)), QColor(kNormal));
}

TEST_F(SkinButtonTest, SettingTheSameCheckDoesNotRepaint) {
    SkinButton* check = Add(SkinButton::kCheck, kCheckButton, {10, 10, 120, 16});
    Show();
    // The grab and the event processing flush any paints still pending from showing the window, so
    // the counter starts from an idle widget.
    Grab(&host_);
    QCoreApplication::processEvents();
    PaintCounter counter(check);
    // Setting the current value again must not schedule a paint. The change to 1 gives exactly one
    // paint, and repeating 1 gives none.
    check->SetCheck(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    check->SetCheck(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    check->SetCheck(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(SkinButtonTest, RadioGroupsAreRunsOfControlsFromAGroupStart) {
    SkinButton* a = Add(SkinButton::kRadio, kCheckButton, {10, 10, 60, 16});
    SkinButton* b = Add(SkinButton::kRadio, kCheckButton, {80, 10, 60, 16});
    SkinButton* c = Add(SkinButton::kCheck, kCheckButton, {150, 10, 60, 16});
    SkinButton* d = Add(SkinButton::kRadio, kCheckButton, {10, 40, 60, 16});
    SkinButton* e = Add(SkinButton::kRadio, kCheckButton, {80, 40, 60, 16});
    // Ids 1 to 5 give the order of the controls. With group starts at a and d, the first group is
    // a, b, c (c is a check button but still inside the run) and the second is d, e.
    int id = 1;
    for (SkinButton* button : {a, b, c, d, e}) {
        SetControlId(button, id++);
    }
    SetGroupStart(a, true);
    SetGroupStart(d, true);
    // Raising a control changes its stacking, not its place in the group.
    a->raise();
    Show();
    // With a, c and e checked, clicking b should clear a and c in its own group and leave e alone.
    // Clicking d then clears e, while b in the other group stays checked.
    a->SetCheck(1);
    c->SetCheck(1);
    e->SetCheck(1);
    mouse::Click(b, {5, 5});
    // Every checked button of the group is cleared, check buttons included.
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(c->GetCheck(), 0);
    EXPECT_EQ(e->GetCheck(), 1);
    mouse::Click(d, {5, 5});
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(d->GetCheck(), 1);
    EXPECT_EQ(e->GetCheck(), 0);
}

TEST_F(SkinButtonTest, ClickingACheckedRadioButtonChangesNothingInItsGroup) {
    SkinButton* a = Add(SkinButton::kRadio, kCheckButton, {10, 10, 60, 16});
    SkinButton* b = Add(SkinButton::kRadio, kCheckButton, {80, 10, 60, 16});
    SkinButton* c = Add(SkinButton::kCheck, kCheckButton, {150, 10, 60, 16});
    int id = 1;
    for (SkinButton* button : {a, b, c}) {
        SetControlId(button, id++);
    }
    SetGroupStart(a, true);
    Show();
    // Set by the window's code, two members are checked at once.
    a->SetCheck(1);
    b->SetCheck(1);
    c->SetCheck(1);
    // The toggled counters are connected only after the setup calls to SetCheck, so those toggles
    // are not counted.
    int toggles = 0;
    for (SkinButton* button : {a, b, c}) {
        QObject::connect(button, &QAbstractButton::toggled, [&toggles] { ++toggles; });
    }
    int clicks = 0;
    QObject::connect(b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    mouse::Click(b, {5, 5});
    // The click still reaches the window; no member of the group is set or cleared.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(a->GetCheck(), 1);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(c->GetCheck(), 1);
}

TEST_F(SkinButtonTest, AButtonUnderAModalWindowLeavesItsHoverFrame) {
    SkinButton* button = Add(SkinButton::kPush, kPushButton, {10, 10, 60, 24});
    Show();
    mouse::Move(button, {30, 12});
    ASSERT_TRUE(button->IsHovering());
    // These start as the opposite of the expected values, so a timer that never fires makes the
    // test fail instead of passing.
    bool hoveringWhileModal = true;
    QRgb frameWhileModal = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] {
        // The modal lives on the stack inside the click handler. exec blocks until the zero-delay
        // timer samples hover state and frame colour and then accepts the dialog.
        SkinDialog modal(&host_);
        modal.setGeometry(400, 300, 100, 100);
        QTimer::singleShot(0, &modal, [&] {
            hoveringWhileModal = button->IsHovering();
            frameWhileModal = FrameColour(button);
            modal.accept();
        });
        modal.exec();
    });
    mouse::Click(button, {30, 12});
    EXPECT_FALSE(hoveringWhileModal);
    EXPECT_EQ(QColor(frameWhileModal), QColor(kNormal));
    // The next move over it brings the hover frame back.
    mouse::Move(button, {31, 12});
    EXPECT_TRUE(button->IsHovering());
}

TEST_F(SkinButtonTest, CursorAndTooltipFollowTheRecordStyle) {
    SkinButton* linked = Add(SkinButton::kPush, kPushButton, {10, 10, 60, 24});
    SkinButton* plain = Add(SkinButton::kPush, kPushButton31, {100, 10, 60, 24});
    // The linked style sets a pointing-hand cursor and a tooltip. The other style sets neither, so
    // no cursor attribute is set on that button.
    EXPECT_EQ(linked->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(plain->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(linked->toolTip(), QString::fromUtf8(kTipText));
    EXPECT_TRUE(plain->toolTip().isEmpty());
    // The tooltip is registered with the host as one tool, and deleting the button removes it
    // again.
    EXPECT_EQ(host_.ToolCount(), 1);
    delete linked;
    EXPECT_EQ(host_.ToolCount(), 0);

    // Without a hosting window the button keeps the tooltip itself.
    QWidget bare;
    // alone is declared after bare, so it is destroyed first and leaves bare's child list before
    // bare goes.
    SkinButton alone(SkinButton::kPush, &bare);
    alone.ApplyButtonStyle(kPushButton);
    EXPECT_EQ(alone.toolTip(), QString::fromUtf8(kTipText));
}

TEST_F(SkinButtonTest, FailedStyleKeepsWhatWasResolved) {
    // Lives on the stack with host_ as parent and is destroyed before the fixture's host.
    SkinButton button(SkinButton::kPush, &host_);
    // The font is resolved before the image: a missing font leaves no image.
    EXPECT_FALSE(button.ApplyButtonStyle(kBrokenButton));
    // After the failure the button is still not skinned and keeps style id 0.
    EXPECT_FALSE(button.IsSkinned());
    EXPECT_EQ(button.StyleId(), 0u);
    // A dialog style id is rejected for a button, and a valid button style then still applies
    // after earlier failures.
    EXPECT_FALSE(button.ApplyButtonStyle(kShapedDialog));
    EXPECT_TRUE(button.ApplyButtonStyle(kPushButton));
    EXPECT_EQ(button.StyleId(), kPushButton);
}

}  // namespace
