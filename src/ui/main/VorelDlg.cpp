// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/VorelDlg.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

#include "base/Folders.h"
#include "base/Settings.h"
#include "base/UsagePing.h"
#include "capture/CameraStarter.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureWnd.h"
#include "imaging/ApplySceneEvent.h"
#include "imaging/ColourEffects.h"
#include "imaging/PhotoCapturedEvent.h"
#include "imaging/SceneError.h"
#include "imaging/SceneFile.h"
#include "imaging/SceneSwitcher.h"
#include "online/External.h"
#include "online/VorelHtmlView.h"
#include "platform/DeviceChangeEvent.h"
#include "platform/Dialogs.h"
#include "platform/MessageEvent.h"
#include "platform/Services.h"
#include "platform/VideoDevices.h"
#include "platform/WindowActivation.h"
#include "resources/ControlFactory.h"
#include "resources/Menus.h"
#include "resources/TemplateMainWindow.h"
#include "skin/ImageWrapper.h"
#include "skin/SkinManager.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPictureView.h"
#include "ui/controls/SkinSlider.h"
#include "ui/controls/SkinStatic.h"
#include "ui/main/AboutDlg.h"
#include "ui/main/CameraSliders.h"
#include "ui/main/CaptionMenu.h"
#include "ui/main/CaptureFailureMessage.h"
#include "ui/main/EffectListDelegate.h"
#include "ui/main/FirstFrameReport.h"
#include "ui/main/GalleryStart.h"
#include "ui/main/LocalSceneList.h"
#include "ui/main/MainDecorations.h"
#include "ui/main/MainLayout.h"
#include "ui/main/PictureCommands.h"
#include "ui/main/ShootingSequence.h"
#include "ui/photos/ShootBar.h"
#include "ui/photos/ThumbStrip.h"
#include "ui/settings/NoCameraPanel.h"
#include "ui/settings/SettingsDlg.h"
#include "update/UpdateCheck.h"

namespace {

using namespace MainWindowIds;

}  // namespace

// Only the window is built here; panels, camera and connections come in OnInitDialog. An empty
// moduleFolder becomes the application's own folder.
CVorelDlg::CVorelDlg(Services& services, QWidget* parent, const QString& moduleFolder)
    : SkinDialog(parent),
      services_(services),
      capture_(std::make_unique<CaptureSession>(services.video.get())),
      moduleFolder_(moduleFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                           : moduleFolder) {
    ApplyDialogStyle(kWindowStyleId);
    // The template's kPreview control is made by this override: a CCaptureWnd painting capture_'s
    // frames, remembered in captureWnd_ for the panels made later.
    const ControlOverride overrides[] = {
        {kPreview,
         [this](const ControlTemplate&, QWidget* owner) -> QWidget* {
             captureWnd_ = new CCaptureWnd(*capture_, owner);
             return captureWnd_;
         }},
    };
    CreateDialogFromTemplate(*this, kTemplateId, overrides);
}

CVorelDlg::~CVorelDlg() {
    // A series under way stops before the windows it works with go.
    shooting_.reset();
    // shooting_ holds a raw pointer to pictures_ (Parts.pictures), so it has to go first.
    pictures_.reset();
    // The controls outlive this object's members while the base class deletes them: nothing
    // they signal from then on may reach this window.
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
    }
    // The camera goes first: its frames reach this window until it has stopped.
    starter_.reset();
    // Notifications are cut off before the capture stops, so nothing stopping it posts to a window
    // being torn down.
    capture_->SetNotifyWindow(nullptr);
    capture_->StopCapture();
    // Watch(this) is only reached in OnInitDialog by the first instance, so only that one
    // unregisters.
    if (services_.video && !secondInstance_) {
        services_.video->Watch(nullptr);
    }
}

bool CVorelDlg::OnInitDialog() {
    // The About entry lives in the caption band's menu (OpenCaptionMenu).
    if (!Look().icon.isNull()) {
        setWindowIcon(QIcon(QPixmap::fromImage(Look().icon)));
    }
    // The update check starts before the single-instance claim, so a second instance starts it as
    // well.
    updateCheck_ = StartUpdateCheck(services_, *this);

    // With no singleInstance service every window counts as the first. A failed claim returns at
    // once; every pointer the rest of this method would set stays null, and event, IsBusy and the
    // destructor check for that.
    if (services_.singleInstance && !services_.singleInstance->Claim(this)) {
        secondInstance_ = true;
        return true;
    }

    // Made before CreatePanels, which takes this view as the gallery page.
    htmlView_ = new CVorelHtmlView(services_, moduleFolder_, this);
    htmlView_->External().SetMainWindow(this);
    htmlView_->External().SetCameraQuery([this] { return CameraAvailable(); });
    CreatePanels();
    NavigateGallery();
    scenes_ = std::make_unique<LocalSceneList>(control<QListWidget>(kSceneList));
    // The switcher works on the capture's grabber, as the colour effects do.
    sceneSwitcher_ = std::make_unique<SceneSwitcher>(capture_->Grabber());
    // From here the capture session notifies this window, among others of captured photos
    // (WM_PHOTO_CAPTURED).
    capture_->SetNotifyWindow(this);

    // The scene thumbnails are made once the live picture is up (ReleaseSceneThumbnails).
    scenes_->HoldThumbnails(true);
    // Without the gallery module there is no web engine, and the online tab stays off.
    online_ = htmlView_->HasBrowserModule();
    control(kOnlineTab)->setEnabled(online_);
    ChooseGalleryTab(online_ ? kOnlineTab : kLocalTab);
    SetChecked(kPhotoTab, true);

    // The photo strip is shown to match the photo tab and shotMode_ 0; ChooseModeTab swaps the
    // strips later.
    photoStrip_->show();
    emoticonStrip_->hide();
    LoadStrip();

    effectList_ = control<QListWidget>(kEffectList);
    SetUpEffectList(effectList_);

    // The panel covers the preview only while no camera is available; OnCameraStep keeps this in
    // step afterwards.
    noCameraPanel_->setVisible(!CameraAvailable());
    captureWnd_->setAttribute(Qt::WA_OpaquePaintEvent);

    // The array order is brightness, contrast, saturation, sharpness.
    sliders_ = std::make_unique<CameraSliders>(
        std::array<QSlider*, 4>{control<QSlider>(kBrightness), control<QSlider>(kContrast),
                                control<QSlider>(kSaturation), control<QSlider>(kSharpness)},
        *capture_, *services_.dialogs, this);
    sliders_->Refresh();
    ConnectControls();
    ReportFirstFramePainted(captureWnd_);
    // With a camera the gallery waits for the first painted frame; without one OnCameraStep starts
    // it directly.
    if (online_) {
        StartGalleryAfterFirstFrame(captureWnd_, htmlView_);
    }
    // Window-wide keys, whichever control has the focus.
    auto* shutterKey = new QShortcut(QKeySequence(Qt::Key_Space), this);
    shutterKey->setAutoRepeat(false);
    connect(shutterKey, &QShortcut::activated, this, &CVorelDlg::PressShutter);
    // Escape is also swallowed in keyPressEvent, so it only ever leads here.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &CVorelDlg::BackToLiveView);

    // The camera starts only now: its step handler (OnCameraStep) uses shooting_, shootBar_ and
    // sliders_, which must exist when a step arrives.
    StartCamera();
    if (services_.video) {
        services_.video->Watch(this);
    }

    // Until layout_ is set, resizeEvent and DrawFrame skip the layout work.
    layout_ = std::make_unique<MainLayout>(
        *this, MainLayoutWindows{shootBar_, photoStrip_, emoticonStrip_, gallery_, noCameraPanel_});
    setMinimumSize(layout_->MinimumWindowSize());
    // At its template's size where the screen's work area holds it, else as large as the area.
    PlaceOnWorkArea(size());
    // Arranged after placement, so the panels fit the size the window really got.
    layout_->Arrange();

    // Starts mirrored; this also puts the shoot bar in Idle and shows the live view.
    ChooseMirror(true);
    // "default" is the photo tab's ping; ChooseModeTab sends "qq" for the emoticon tab.
    SendUsagePing(QStringLiteral("default"));
    return true;
}

// Runs inside OnInitDialog after the template made captureWnd_ and htmlView_ was created; both are
// passed on here.
void CVorelDlg::CreatePanels() {
    shootBar_ = new CShootBar(*this, services_, this);
    shootBar_->show();
    // The gallery page; the local scene list lies over it.
    gallery_ = htmlView_;
    gallery_->hide();
    photoStrip_ = new CThumbStrip(this);
    emoticonStrip_ = new CThumbStrip(this);
    noCameraPanel_ = new CNoCameraPanel(services_, this);
    noCameraPanel_->hide();
    // The preview stays under whatever is shown over it.
    noCameraPanel_->raise();
    control(kPictureView)->raise();

    PictureCommands::Windows windows;
    windows.owner = this;
    windows.preview = captureWnd_;
    windows.capture = capture_.get();
    windows.noCameraPanel = noCameraPanel_;
    windows.viewer = control<SkinPictureView>(kPictureView);
    windows.photoStrip = photoStrip_;
    windows.emoticonStrip = emoticonStrip_;
    windows.shootBar = shootBar_;
    // PictureCommands reads shotMode_ through this lambda each time, so a tab change reaches it
    // with no call.
    pictures_ = std::make_unique<PictureCommands>(windows, services_, [this] { return shotMode_; });
    ShootingSequence::Parts parts;
    parts.window = this;
    parts.preview = captureWnd_;
    parts.capture = capture_.get();
    parts.shootBar = shootBar_;
    parts.pictures = pictures_.get();
    // The sequence keeps raw pointers to these parts; the destructor resets it before pictures_
    // for that reason.
    shooting_ = std::make_unique<ShootingSequence>(parts, services_);
}

void CVorelDlg::ConnectControls() {
    // Each button click takes the same path as a posted WM_COMMAND_POSTED: OnCommand with the
    // button's id.
    const auto onClick = [this](int id) {
        connect(qobject_cast<QAbstractButton*>(control(id)), &QAbstractButton::clicked, this,
                [this, id] { OnCommand(id); });
    };
    for (int id : {kResetCamera, kMirror, kTrueSide, kResetEffect, kPhotoTab, kEmoticonTab,
                   kOnlineTab, kLocalTab}) {
        onClick(id);
    }
    connect(control<SkinStatic>(kSettingsLink), &SkinStatic::clicked, this,
            [this] { OnCommand(kSettingsLink); });
    connect(effectList_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = effectList_->selectedItems();
        // An emptied selection applies nothing, so clearing the list never changes the effect.
        if (!chosen.isEmpty()) {
            OnEffectChosen(effectList_->row(chosen.first()));
        }
    });
    QListWidget* sceneList = scenes_->Widget();
    connect(sceneList, &QListWidget::itemSelectionChanged, this, [this, sceneList] {
        const QList<QListWidgetItem*> chosen = sceneList->selectedItems();
        // As with effects, only a row that is selected is applied; clearing the selection is
        // ignored.
        if (!chosen.isEmpty()) {
            OnSceneChosen(sceneList->row(chosen.first()));
        }
    });
    connect(sceneList, &QListWidget::customContextMenuRequested, this, &CVorelDlg::OnSceneMenu);
}

void CVorelDlg::StartCamera() {
    starter_ = std::make_unique<CameraStarter>(*capture_, services_.video.get());
    // Every camera step goes through OnCameraStep, which aborts any series and returns to the live
    // view.
    starter_->SetStepHandler(
        [this](const CameraStarter::Step& step) { OnCameraStep(step.refreshSliders); });
    starter_->SetFailureHandler([this](CaptureError error) {
        // Without a dialogs service a failure is shown to no one.
        if (services_.dialogs) {
            ShowCaptureFailure(*services_.dialogs, this, error);
        }
    });
    starter_->StartUp();
}

void CVorelDlg::OnCameraStep(bool refreshSliders) {
    // Without a camera picture there is no first frame to wait for.
    if (!CameraAvailable() && online_) {
        htmlView_->Start();
    }
    // Also stops a countdown or a series: the camera it was for may be gone.
    shooting_->Abort();
    shootBar_->SetState(ShootBarState::Idle);
    ShowLiveView();
    // The sliders are read again only when the step asks for it.
    if (refreshSliders) {
        sliders_->Refresh();
    }
    ReleaseSceneThumbnails();
}

void CVorelDlg::ReleaseSceneThumbnails() {
    // Only the first call after the hold does anything; once released the list stays released.
    if (!scenes_->ThumbnailsHeld()) {
        return;
    }
    // After the first frame is on the screen, so that they never hold up the live picture; a
    // camera that starts but sends no picture holds them up a few seconds at most.
    if (CameraAvailable()) {
        // Whichever comes first, the painted frame or the 3000 ms timer, releases the thumbnails;
        // the timer's context is this window, so it never fires once the window is gone.
        WhenFirstFramePainted(captureWnd_, [this] { scenes_->HoldThumbnails(false); });
        QTimer::singleShot(3000, this, [this] { scenes_->HoldThumbnails(false); });
    } else {
        scenes_->HoldThumbnails(false);
    }
}

void CVorelDlg::NavigateGallery() {
    htmlView_->Navigate(GetGalleryAddress());
}

// ---- ShootBarHost ----

void CVorelDlg::SetShotMode(int mode) {
    // The shoot bar may switch only between single and continuous photo; emoticon mode is set by
    // ChooseModeTab alone, so a request for it here is ignored.
    if (mode == kModeSinglePhoto || mode == kModeContinuous) {
        shotMode_ = mode;
    }
}

void CVorelDlg::StartSeries() {
    // Called when the shoot bar's countdown is over; the series takes the mode current at that
    // moment.
    shooting_->StartSeries(shotMode_);
}

void CVorelDlg::ClearSceneAndEffect() {
    sceneSwitcher_->Clear();
    ResetEffect();
    // The scene list's clearing is not signal-blocked, but its handler ignores an empty selection,
    // so nothing is applied.
    scenes_->Widget()->clearSelection();
}

void CVorelDlg::ShowLiveView() {
    pictures_->ShowLiveView();
}

void CVorelDlg::OpenInEditor() {
    pictures_->OpenInEditor();
}

void CVorelDlg::CopyToQQ() {
    pictures_->CopyToQQ();
}

void CVorelDlg::SavePictureAs(const QString& path, const QString& mimeType) {
    pictures_->SavePictureAs(path, mimeType);
}

QString CVorelDlg::SelectedPicturePath() const {
    return pictures_->SelectedPicturePath();
}

bool CVorelDlg::CameraAvailable() const {
    // The window's whole notion of a camera being there comes from the capture session.
    return capture_->CameraAvailable();
}

void CVorelDlg::LoadStrip() {
    pictures_->LoadStrip();
}

// ---- Commands ----

void CVorelDlg::OnCommand(int id) {
    // Ids not listed here are ignored.
    switch (id) {
        case kResetCamera:
            // Without a camera the reset does nothing, mirror included.
            if (CameraAvailable()) {
                sliders_->Reset();
                ChooseMirror(true);
            }
            break;
        case kMirror:
            ChooseMirror(true);
            break;
        case kTrueSide:
            ChooseMirror(false);
            break;
        case kResetEffect:
            ResetEffect();
            break;
        case kPhotoTab:
        case kEmoticonTab:
            ChooseModeTab(id);
            break;
        case kOnlineTab:
        case kLocalTab:
            ChooseGalleryTab(id);
            break;
        case kSettingsLink:
            OpenSettings();
            break;
        default:
            break;
    }
}

void CVorelDlg::ChooseMirror(bool mirrored) {
    // "镜像" passes frames as the camera delivers them; "正像" reverses each row.
    capture_->SetMirror(!mirrored);
    SetChecked(kMirror, mirrored);
    SetChecked(kTrueSide, !mirrored);
    // During a countdown or series the panel and the shown picture are left as they are; only the
    // mirror changes.
    if (!IsBusy()) {
        shootBar_->SetState(ShootBarState::Idle);
        ShowLiveView();
    }
}

void CVorelDlg::ChooseModeTab(int tabId) {
    // Clicking the tab already chosen, or either tab while busy, does nothing.
    if (IsBusy() || IsChecked(tabId)) {
        return;
    }
    const bool emoticon = tabId == kEmoticonTab;
    SetChecked(kPhotoTab, !emoticon);
    SetChecked(kEmoticonTab, emoticon);
    // Every tab change starts in single-photo mode. Example: continuous, then emoticon tab, then
    // photo tab gives single photo again.
    shotMode_ = emoticon ? kModeEmoticon : kModeSinglePhoto;
    shootBar_->RefreshMode();
    // Loaded after shotMode_ changed, since PictureCommands reads the mode through its lambda.
    LoadStrip();
    CThumbStrip* shown = emoticon ? emoticonStrip_ : photoStrip_;
    CThumbStrip* hidden = emoticon ? photoStrip_ : emoticonStrip_;
    // -1 leaves the newly shown strip with no selection.
    shown->Select(-1);
    shown->show();
    hidden->hide();
    shown->update();
    shootBar_->SetState(ShootBarState::Idle);
    ShowLiveView();
    SendUsagePing(emoticon ? QStringLiteral("qq") : QStringLiteral("default"));
}

void CVorelDlg::ChooseGalleryTab(int tabId) {
    // A tab already checked is not set up again.
    if (IsChecked(tabId)) {
        return;
    }
    const bool local = tabId == kLocalTab;
    SetChecked(kOnlineTab, !local);
    SetChecked(kLocalTab, local);
    QWidget* sceneList = scenes_->Widget();
    if (local) {
        // The local list reads the scene folder the first time it is shown, not at start-up.
        scenes_->FillIfEmpty(GetSceneFolder());
        sceneList->show();
        gallery_->hide();
    } else {
        gallery_->show();
        sceneList->hide();
    }
}

void CVorelDlg::OnEffectChosen(int row) {
    // When the effect was not applied, the panel state and the shown picture stay as they were.
    if (!ApplyColourEffect(capture_->Grabber(), row)) {
        return;
    }
    shootBar_->SetState(ShootBarState::Idle);
    ShowLiveView();
}

void CVorelDlg::ResetEffect() {
    ResetColourEffect(capture_->Grabber());
    // effectList_ is null until OnInitDialog has set it up; the signal blocker keeps the clearing
    // from reaching OnEffectChosen.
    if (effectList_ != nullptr) {
        const QSignalBlocker quiet(effectList_);
        effectList_->clearSelection();
        effectList_->viewport()->update();
    }
}

void CVorelDlg::OnSceneChosen(int row) {
    // Without a camera a click in the list applies nothing.
    if (!CameraAvailable()) {
        return;
    }
    // The scene on screen stays until the new one is ready.
    sceneSwitcher_->Choose(scenes_->PathAt(row), [this](const SceneSwitcher::Outcome& outcome) {
        // A failed scene is refused; the scene on screen stays, and RefuseScene marks it in the
        // list again.
        if (outcome.error != SceneError::None) {
            RefuseScene(outcome.path, outcome.error);
            return;
        }
        shootBar_->SetState(ShootBarState::Idle);
        ShowLiveView();
    });
}

void CVorelDlg::RefuseScene(const QString& path, SceneError error) {
    services_.dialogs->MessageBox(this, SceneErrorText(path, error), QStringLiteral("温馨提示"),
                                  MB_ICONINFORMATION);
    // The list marks the scene on screen again, not the one refused.
    QListWidget* list = scenes_->Widget();
    // Blocked so that marking the row again does not choose the scene anew.
    const QSignalBlocker quiet(list);
    list->clearSelection();
    const QString shown = sceneSwitcher_->ShownPath();
    // An empty shown path marks no row; when several rows hold that path, the last one ends up
    // current.
    for (int row = 0; !shown.isEmpty() && row < list->count(); ++row) {
        if (scenes_->PathAt(row) == shown) {
            list->setCurrentRow(row);
        }
    }
    list->viewport()->update();
}

void CVorelDlg::OnSceneMenu(const QPoint& pos) {
    QListWidget* list = scenes_->Widget();
    QListWidgetItem* item = list->itemAt(pos);
    // A right-click beside any item opens no menu.
    if (item == nullptr) {
        return;
    }
    const int row = list->row(item);
    std::unique_ptr<QMenu> menu = LoadMenu(kSceneMenuId);
    const int command =
        TrackPopupMenu(GetSubMenu(menu.get(), 0), list->viewport()->mapToGlobal(pos));
    // Any other command, or a cancelled menu, changes nothing.
    if (command == kDeleteSceneCommand) {
        // The scene on screen stays there until another one is chosen.
        scenes_->DeleteAt(row);
    }
}

void CVorelDlg::OnApplyScene(ApplySceneEvent& message) {
    const QString& path = message.path();
    // A null sceneSwitcher_ means OnInitDialog has not set it up (or stopped at the instance
    // check). The result is 1 once the file is accepted for loading; a failure while reading shows
    // later through RefuseScene.
    if (path.isEmpty() || !sceneSwitcher_) {
        message.setResult(0);
        return;
    }
    // A file that is no scene clears the scene on screen. What the quick look at the file
    // cannot tell shows when it has been read, off this thread.
    const SceneError error = ProbeSceneFile(path);
    // Unlike a click in the list, a refused file here also clears the scene on screen.
    if (error != SceneError::None) {
        sceneSwitcher_->Clear();
        RefuseScene(path, error);
        message.setResult(0);
        return;
    }
    const bool isNew = message.addToList();
    sceneSwitcher_->Choose(path, [this, isNew](const SceneSwitcher::Outcome& outcome) {
        if (outcome.error != SceneError::None) {
            sceneSwitcher_->Clear();
            RefuseScene(outcome.path, outcome.error);
            return;
        }
        if (isNew) {
            // A list not read yet reads the folder (the new file in it) rather than showing the
            // new scene alone from then on.
            if (scenes_->Count() == 0 && !scenes_->IsFilling()) {
                scenes_->FillIfEmpty(GetSceneFolder());
            } else {
                scenes_->Append(outcome.path, ImageWrapper(outcome.firstFrame));
            }
        }
        // A countdown or series under way keeps its panel state and view.
        if (!IsBusy()) {
            shootBar_->SetState(ShootBarState::Idle);
            ShowLiveView();
        }
    });
    message.setResult(1);
}

void CVorelDlg::OpenSettings() {
    // Settings do not open during a countdown or series.
    if (IsBusy()) {
        return;
    }
    const SettingsContext context{services_, this, [this] { return CameraAvailable(); }};
    CSettingsDlg settings(context, this);
    // Its changes come back as WM_RESTART_CAMERA, WM_RELOAD_PHOTOS and WM_RELOAD_EMOTICONS.
    settings.exec();
}

void CVorelDlg::OpenAbout() {
    AboutDlg about(Look().icon, this);
    about.exec();
}

void CVorelDlg::OpenCaptionMenu(const QPoint& globalPos) {
    if (RunCaptionMenu(*this, globalPos) == kAboutCommand) {
        OpenAbout();
    }
}

void CVorelDlg::PressShutter() {
    // Space goes straight to the shoot bar's Shoot(), whatever state the bar is in.
    shootBar_->Shoot();
}

void CVorelDlg::BackToLiveView() {
    // Escape leaves only a shown picture; in every other state it does nothing.
    if (shootBar_->GetState() == ShootBarState::Viewing) {
        shootBar_->SetState(ShootBarState::Idle);
        ShowLiveView();
    }
}

bool CVorelDlg::IsBusy() const {
    // A null shootBar_ (before CreatePanels, or in a second instance) counts as not busy.
    return shootBar_ != nullptr && shootBar_->GetState() == ShootBarState::Busy;
}

void CVorelDlg::SetChecked(int id, bool checked) {
    // Ids that are not SkinButtons are skipped.
    if (auto* button = control<SkinButton>(id)) {
        button->SetCheck(checked ? 1 : 0);
    }
}

bool CVorelDlg::IsChecked(int id) const {
    auto* button = control<SkinButton>(id);
    // Only a check value of 1 counts as checked.
    return button != nullptr && button->GetCheck() == 1;
}

// ---- Window events ----

bool CVorelDlg::event(QEvent* event) {
    const int type = int(event->type());
    switch (type) {
        case WM_ACTIVATE_INSTANCE:
            BringWindowToFront(this);
            return true;
        case WM_PHOTO_CAPTURED:
            // A bare event of this type reaches the sequence as null, as a frame that could not be
            // copied.
            if (auto* photo = dynamic_cast<PhotoCapturedEvent*>(event)) {
                shooting_->OnPhotoCaptured(photo->TakePhoto());
            } else {
                shooting_->OnPhotoCaptured(nullptr);
            }
            return true;
        case WM_APPLY_SCENE:
            // A bare message carries no scene: nothing is applied, the result stays 0.
            if (auto* apply = dynamic_cast<ApplySceneEvent*>(event)) {
                OnApplyScene(*apply);
            }
            return true;
        case WM_RESTART_CAMERA:
            // starter_ is null in a second instance, so a restart request is then dropped.
            if (starter_) {
                starter_->Restart();
            }
            return true;
        case WM_DEVICE_ARRIVED:
        case WM_DEVICE_REMOVED:
            // Only an event that carries a device id is passed on, and only when a starter exists.
            if (auto* change = dynamic_cast<DeviceChangeEvent*>(event); change && starter_) {
                if (type == WM_DEVICE_ARRIVED) {
                    starter_->OnDeviceArrived(change->deviceId());
                } else {
                    starter_->OnDeviceRemoved(change->deviceId());
                }
            }
            return true;
        case WM_UPDATE_CHECKED:
            if (updateCheck_) {
                updateCheck_->OnUpdateChecked();
            }
            return true;
        case WM_COMMAND_POSTED:
            // wParam carries the command id; the command runs as if the control had been clicked.
            OnCommand(int(static_cast<MessageEvent*>(event)->wParam()));
            return true;
        case WM_SHOW_SELECTED:
            pictures_->OnShowSelected();
            return true;
        case WM_DELETE_SELECTED:
            // The sender reads PictureCommands' answer from the event's result.
            static_cast<MessageEvent*>(event)->setResult(pictures_->OnDeleteSelected());
            return true;
        case WM_RELOAD_PHOTOS:
        case WM_RELOAD_EMOTICONS:
            // One handler for both strips; the message type picks the emoticon or the photo strip.
            pictures_->Reload(type == WM_RELOAD_EMOTICONS);
            return true;
        default:
            break;
    }
    // Any other event goes to the skinned dialog.
    return SkinDialog::event(event);
}

void CVorelDlg::keyPressEvent(QKeyEvent* event) {
    // Escape belongs to the picture view (a shortcut); it never closes the main window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Keys the focused control did not take work the current strip: Left and Right as its end
    // buttons, Delete as its selected item's delete spot.
    if (pictures_ && event->modifiers() == Qt::NoModifier && !IsBusy()) {
        CThumbStrip& strip = pictures_->CurrentStrip();
        switch (event->key()) {
            case Qt::Key_Left:
                strip.Previous();
                event->accept();
                return;
            case Qt::Key_Right:
                strip.Next();
                event->accept();
                return;
            case Qt::Key_Delete:
                strip.DeleteSelected();
                event->accept();
                return;
            default:
                break;
        }
    }
    SkinDialog::keyPressEvent(event);
}

void CVorelDlg::contextMenuEvent(QContextMenuEvent* event) {
    // Only a mouse right-click on the caption band opens this menu; the menu key and clicks
    // elsewhere go to the base class.
    if (event->reason() == QContextMenuEvent::Mouse && HitTest(event->pos()) == kHitCaption) {
        OpenCaptionMenu(event->globalPos());
        event->accept();
        return;
    }
    SkinDialog::contextMenuEvent(event);
}

void CVorelDlg::resizeEvent(QResizeEvent* event) {
    SkinDialog::resizeEvent(event);
    // Resizes before OnInitDialog has made the layout only resize the base dialog.
    if (layout_) {
        layout_->Arrange();
    }
}

void CVorelDlg::DrawFrame(QPainter& painter, const QSize& size) {
    // The middle-row flag is read before the base frame is drawn.
    const bool middle = RedrawParts() & kMiddleRow;
    SkinDialog::DrawFrame(painter, size);
    // The decorations are drawn only when the middle row is repainted and the layout exists;
    // effectList_ is set before layout_, so it is not null below.
    if (!middle || !layout_) {
        return;
    }
    MainDecorations decorations;
    decorations.windowSize = size;
    decorations.captionHeight = CaptionHeight();
    decorations.bottomBorderHeight = Look().bottomLeft.height();
    decorations.rightBorderWidth = Look().borderRight.width();
    decorations.cameraCaption = control(kCameraCaption)->geometry();
    decorations.effectCaption = control(kEffectCaption)->geometry();
    decorations.effectList = effectList_->geometry();
    decorations.captionBackground = SkinManager::Instance().ImageOf(kCaptionBackgroundImage);
    DrawMainDecorations(painter, decorations);
}
