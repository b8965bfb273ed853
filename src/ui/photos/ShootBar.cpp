// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/photos/ShootBar.h"

#include <QMenu>
#include <QPainter>

#include "base/PlaySoundFile.h"
#include "base/Settings.h"
#include "platform/Services.h"
#include "resources/ControlFactory.h"
#include "resources/Menus.h"
#include "resources/TemplateShootBar.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/WidgetItem.h"
#include "ui/photos/PreciseStepTimer.h"
#include "ui/photos/SavePictureRequest.h"
#include "ui/photos/ShootBarHost.h"
#include "ui/photos/ShootBarPaint.h"

namespace {

using namespace ShootBarIds;

// Size the copy-to-QQ button takes at the top-left corner of the editor button.
constexpr QSize kCopyToQQSize(118, 41);

// A fixed horizontal gap: it has a width and no height.
std::unique_ptr<LayoutItem> Gap(int width) {
    return std::make_unique<LayoutItem>(QSize(width, 0), kLayoutFill);
}

// A zero-size filler with stretch 1. The two fillers in the idle row share the spare width
// equally, which centres the group between them.
std::unique_ptr<LayoutItem> Stretch() {
    return std::make_unique<LayoutItem>(QSize(0, 0), kLayoutFill, 1);
}

}  // namespace

// The timer and the step-length source both have defaults. state_ starts as None, so the
// SetState(Idle) in OnInitDialog is a real change and is not ignored.
CShootBar::CShootBar(ShootBarHost& host, Services& services, QWidget* parent,
                     std::unique_ptr<StepTimer> countdownTimer)
    : SkinDialog(parent, WindowStyle::kChildPanel),
      host_(host),
      services_(services),
      countdownTimer_(countdownTimer ? std::move(countdownTimer)
                                     : std::make_unique<PreciseStepTimer>()),
      countdownInterval_(&CountdownInterval),
      idleRow_(QSize(), kLayoutHorizontal),
      viewingRow_(QSize(), kLayoutHorizontal | kLayoutHidden) {
    ApplyDialogStyle(kStyleId);
    CreateDialogFromTemplate(*this, kTemplateId);
}

CShootBar::~CShootBar() = default;

bool CShootBar::OnInitDialog() {
    connect(Button(kShutter), &QAbstractButton::clicked, this, &CShootBar::Shoot);
    connect(Button(kMode), &QAbstractButton::clicked, this, &CShootBar::OpenModeMenu);
    connect(Button(kSaveAs), &QAbstractButton::clicked, this, &CShootBar::SaveAs);
    connect(Button(kBackToLive), &QAbstractButton::clicked, this, &CShootBar::BackToLiveView);
    connect(Button(kClearScene), &QAbstractButton::clicked, this,
            [this] { host_.ClearSceneAndEffect(); });
    connect(Button(kOpenInEditor), &QAbstractButton::clicked, this,
            [this] { host_.OpenInEditor(); });
    connect(Button(kCopyToQQ), &QAbstractButton::clicked, this, [this] { host_.CopyToQQ(); });
    connect(Button(kPhotoFolder), &QAbstractButton::clicked, this,
            [this] { OpenFolder(GetPhotoFolder(true)); });
    connect(Button(kGifFolder), &QAbstractButton::clicked, this,
            [this] { OpenFolder(GetGifFolder(true)); });
    // The keyboard stays with the main window: Space shoots and Escape leaves a shown picture
    // there, whichever button was clicked last.
    for (QWidget* child : findChildren<SkinButton*>(Qt::FindDirectChildrenOnly)) {
        child->setFocusPolicy(Qt::NoFocus);
    }

    SetState(ShootBarState::Idle);
    BuildLayout();
    LayOut();
    return true;
}

// Looks the button up by its template id on every call; the pointers are not cached, so this only
// works after the template has created the controls.
SkinButton* CShootBar::Button(int id) const {
    return control<SkinButton>(id);
}

void CShootBar::BuildLayout() {
    // Each button is centred vertically and given a minimum size; the two rows differ only in
    // their order and gaps.
    const auto add = [](LayoutBox& row, QWidget* button, QSize minSize) {
        row.Add(MakeWidgetItem(button, minSize, kLayoutCentreV));
    };
    idleRow_.Add(Stretch());
    add(idleRow_, Button(kClearScene), {58, 58});
    idleRow_.Add(Gap(10));
    add(idleRow_, Button(kShutter), {66, 67});
    add(idleRow_, Button(kMode), {83, 38});
    idleRow_.Add(Stretch());
    add(idleRow_, Button(kPhotoFolder), {39, 46});
    idleRow_.Add(Gap(20));

    viewingRow_.Add(Gap(20));
    add(viewingRow_, Button(kSaveAs), {98, 41});
    viewingRow_.Add(Gap(20));
    add(viewingRow_, Button(kOpenInEditor), {163, 41});
    viewingRow_.Add(Stretch());
    add(viewingRow_, Button(kBackToLive), {113, 41});
    viewingRow_.Add(Gap(20));
    add(viewingRow_, Button(kPhotoFolder), {39, 46});
    viewingRow_.Add(Gap(20));
    // Marks the rows as filled, so LayOut, which resizeEvent can call earlier, does nothing before
    // this point.
    layoutBuilt_ = true;
}

void CShootBar::LayOut() {
    if (!layoutBuilt_) {
        return;
    }
    // A panel has no caption or border of its own: the rows share the whole client area.
    const QSize client = size();
    idleRow_.Layout({0, 0}, client, nullptr);
    viewingRow_.Layout({0, 0}, client, nullptr);
    // The emoticon buttons stand where their photo counterparts stand.
    Button(kCopyToQQ)->setGeometry(QRect(Button(kOpenInEditor)->pos(), kCopyToQQSize));
    Button(kGifFolder)->setGeometry(Button(kPhotoFolder)->geometry());
}

void CShootBar::resizeEvent(QResizeEvent* event) {
    SkinDialog::resizeEvent(event);
    LayOut();
}

// Reads the current visibility from the widgets, so that ButtonsForState and ButtonsForMode can
// start from what is actually on screen.
ShootBarButtons CShootBar::ShownButtons() const {
    const auto shown = [this](int id) { return !Button(id)->isHidden(); };
    ShootBarButtons b;
    b.noScene = shown(kClearScene);
    b.shutter = shown(kShutter);
    b.mode = shown(kMode);
    b.photoFolder = shown(kPhotoFolder);
    b.gifFolder = shown(kGifFolder);
    b.saveAs = shown(kSaveAs);
    b.editor = shown(kOpenInEditor);
    b.copyQQ = shown(kCopyToQQ);
    b.back = shown(kBackToLive);
    b.modeEnabled = Button(kMode)->isEnabled();
    return b;
}

void CShootBar::ShowButtons(const ShootBarButtons& b) {
    Button(kClearScene)->setVisible(b.noScene);
    Button(kShutter)->setVisible(b.shutter);
    Button(kMode)->setVisible(b.mode);
    Button(kPhotoFolder)->setVisible(b.photoFolder);
    Button(kGifFolder)->setVisible(b.gifFolder);
    Button(kSaveAs)->setVisible(b.saveAs);
    Button(kOpenInEditor)->setVisible(b.editor);
    Button(kCopyToQQ)->setVisible(b.copyQQ);
    Button(kBackToLive)->setVisible(b.back);
    Button(kMode)->setEnabled(b.modeEnabled);
}

// Setting the current state again returns here, so setting Busy during a countdown does not stop
// it.
void CShootBar::SetState(ShootBarState state) {
    if (state == state_) {
        return;
    }
    // Any real change of state stops the timer, so a countdown never outlives the Busy state.
    countdownTimer_->Stop();
    state_ = state;
    const int mode = host_.ShotMode();
    ShowButtons(ButtonsForState(ShownButtons(), state, mode));
    if (state == ShootBarState::Idle) {
        // Only Idle refreshes the caption; the other states keep whatever caption the mode button
        // already shows.
        RefreshMode();
    }
    RepaintNow();
}

void CShootBar::RefreshMode() {
    const int mode = host_.ShotMode();
    Button(kMode)->setText(QString::fromUtf16(ModeCaption(mode)));
    ShowButtons(ButtonsForMode(ShownButtons(), mode));
}

void CShootBar::CountShot() {
    ++shotsTaken_;
    RepaintNow();
}

// Redraws the frame and repaints synchronously instead of scheduling an update. CountdownTick
// calls this before playing the sound, so the new digit is on screen first.
void CShootBar::RepaintNow() {
    RedrawFrame();
    repaint();
}

void CShootBar::SetCountdownIntervalSource(std::function<int()> source) {
    // An empty function restores the settings source, so countdownInterval_ is always callable in
    // Shoot.
    countdownInterval_ = source ? std::move(source) : std::function<int()>(&CountdownInterval);
}

// Resetting the shot count and arming countdown_ happen before SetState(Busy) repaints, so the
// display shows four steps left and no shots. The step length is read on each shot, so a changed
// setting applies to the next countdown.
void CShootBar::Shoot() {
    if (!host_.CameraAvailable() || state_ != ShootBarState::Idle) {
        return;
    }
    shotsTaken_ = 0;
    countdown_.Start();
    SetState(ShootBarState::Busy);
    countdownStepMs_ = countdownInterval_();
    // With four steps, the series starts after four intervals, for example 4000 ms at 1000 ms per
    // step.
    countdownTimer_->Start(countdownStepMs_, [this] { CountdownTick(); });
}

void CShootBar::CountdownTick() {
    // The sound switch is read on every tick, so turning sound off mid-countdown silences the
    // numbers still to come.
    const Countdown::Step step = countdown_.Tick(GetSoundSwitch() != 0);
    RepaintNow();
    if (step.sound) {
        // The first three ticks play "3.wav", "2.wav" and "1.wav"; the fourth tick shoots without
        // playing a sound.
        PlaySoundFile(*services_.sound, QStringLiteral("%1.wav").arg(*step.sound));
    }
    if (step.shoot) {
        // Stopped first: starting the series may already change the panel's state.
        countdownTimer_->Stop();
        host_.StartSeries();
    }
}

// The countdown digits and the shot indicator are drawn only while Busy, from countdown_.Left()
// and shotsTaken_.
void CShootBar::DrawFrame(QPainter& painter, const QSize& size) {
    SkinDialog::DrawFrame(painter, size);
    DrawShootBarTopEdge(painter, size.width());
    if (state_ == ShootBarState::Busy) {
        DrawCountdownDisplay(painter, size, countdown_.Left(), shotsTaken_);
    }
}

void CShootBar::OpenModeMenu() {
    const int mode = host_.ShotMode();
    // Emoticon mode opens no menu; ButtonsForMode also disables the mode button in that mode.
    if (!host_.CameraAvailable() || mode == kModeEmoticon) {
        return;
    }
    std::unique_ptr<QMenu> menu = LoadMenu(kModeMenuId);
    QMenu* popup = GetSubMenu(menu.get(), 0);
    // The item is checked by its position, so items 0 and 1 line up with the mode values 0 and 1.
    CheckMenuItemByPosition(popup, mode, true);
    SkinButton* button = Button(kMode);
    // The menu opens just below the button, 5 pixels to its left. Any command other than the two
    // handled below leaves the mode unchanged.
    const int command = TrackPopupMenu(popup, button->mapToGlobal(QPoint(-5, button->height())));
    int chosen = -1;
    if (command == kCommandSingle) {
        chosen = kModeSinglePhoto;
    } else if (command == kCommandContinuous) {
        chosen = kModeContinuous;
    }
    if (chosen >= 0) {
        host_.SetShotMode(chosen);
        // The caption is updated here at once, without waiting for a RefreshMode.
        button->setText(QString::fromUtf16(ModeCaption(chosen)));
    }
}

void CShootBar::SaveAs() {
    FileDialogRequest request = SavePictureRequest(host_.ShotMode(), host_.SelectedPicturePath());
    // No owner window is passed. A cancelled dialog gives either nothing or an empty path, and
    // both return without saving.
    const std::optional<QString> path = services_.dialogs->GetSaveFileName(nullptr, request);
    if (!path || path->isEmpty()) {
        return;
    }
    // The MIME type follows the extension in the chosen name, not the filter the user picked.
    host_.SavePictureAs(*path, SaveMimeTypeFor(*path));
}

void CShootBar::OpenFolder(const QString& folder) {
    // Whether the desktop could open it or not, there is nothing more to do.
    if (!folder.isEmpty()) {
        services_.shell->Open(folder);
    }
}

// Going Idle first stops any countdown and restores the idle buttons before the host switches to
// the live view.
void CShootBar::BackToLiveView() {
    SetState(ShootBarState::Idle);
    host_.ShowLiveView();
}
