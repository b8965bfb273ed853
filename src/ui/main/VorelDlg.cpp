#include "ui/main/VorelDlg.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>

#include "base/Folders.h"
#include "base/Settings.h"
#include "base/UsagePing.h"
#include "capture/CameraAvailable.h"
#include "capture/CameraStarter.h"
#include "capture/CaptureWnd.h"
#include "imaging/ColourEffects.h"
#include "imaging/PhotoCapturedEvent.h"
#include "online/External.h"
#include "online/VorelHtmlView.h"
#include "platform/DeviceChangeEvent.h"
#include "platform/MessageEvent.h"
#include "platform/Services.h"
#include "platform/VideoDevices.h"
#include "platform/WindowActivation.h"
#include "resources/ControlFactory.h"
#include "resources/Menus.h"
#include "resources/TemplateMainWindow.h"
#include "skin/LoadImageFile.h"
#include "skin/SkinManager.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPictureView.h"
#include "ui/controls/SkinSlider.h"
#include "ui/controls/SkinStatic.h"
#include "ui/main/AboutDlg.h"
#include "ui/main/CameraSliders.h"
#include "ui/main/CaptionMenu.h"
#include "ui/main/EffectListDelegate.h"
#include "ui/main/FirstFrameReport.h"
#include "ui/main/GalleryStart.h"
#include "ui/main/LocalSceneList.h"
#include "ui/main/MainDecorations.h"
#include "ui/main/MainLayout.h"
#include "ui/photos/ShootBar.h"
#include "ui/settings/NoCameraPanel.h"
#include "update/UpdateCheck.h"

namespace {

using namespace MainWindowIds;

constexpr std::uint32_t kCaptionBackgroundImage = 10061;

// A panel that only holds its place in the layout and shows the window behind it.
QWidget* MakePlaceholder(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setAttribute(Qt::WA_NoSystemBackground);
    return panel;
}

}  // namespace

CVorelDlg::CVorelDlg(Services& services, QWidget* parent)
    : SkinDialog(parent), services_(services) {
    ApplyDialogStyle(kWindowStyleId);
    const ControlOverride overrides[] = {
        {kPreview,
         [this](const ControlTemplate&, QWidget* owner) -> QWidget* {
             captureWnd_ = new CCaptureWnd(services_, owner);
             return captureWnd_;
         }},
    };
    CreateDialogFromTemplate(*this, kTemplateId, overrides);
}

CVorelDlg::~CVorelDlg() {
    // The controls outlive this object's members while the base class deletes them: nothing
    // they signal from then on may reach this window.
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
    }
    // The camera goes first: its frames reach this window until it has stopped.
    starter_.reset();
    if (captureWnd_ != nullptr) {
        captureWnd_->SetNotifyWindow(nullptr);
        captureWnd_->StopCapture();
    }
    if (services_.video && !secondInstance_) {
        services_.video->Watch(nullptr);
    }
}

bool CVorelDlg::OnInitDialog() {
    // The About entry lives in the caption band's menu (OpenCaptionMenu).
    if (!Look().icon.isNull()) {
        setWindowIcon(QIcon(QPixmap::fromImage(Look().icon)));
    }
    updateCheck_ = StartUpdateCheck(services_, *this);

    if (services_.singleInstance && !services_.singleInstance->Claim(this)) {
        secondInstance_ = true;
        return true;
    }

    htmlView_ = new CVorelHtmlView(services_, this);
    htmlView_->External().SetMainWindow(this);
    CreatePanels();
    NavigateGallery();
    scenes_ = std::make_unique<LocalSceneList>(control<QListWidget>(kSceneList));
    captureWnd_->SetNotifyWindow(this);

    ChooseGalleryTab(kOnlineTab);
    SetChecked(kPhotoTab, true);

    photoStrip_->show();
    emoticonStrip_->hide();
    LoadStrip();

    effectList_ = control<QListWidget>(kEffectList);
    SetUpEffectList(effectList_);

    noCameraPanel_->setVisible(!CameraAvailable);
    captureWnd_->setAttribute(Qt::WA_OpaquePaintEvent);

    properties_ = std::make_unique<CaptureWndProperties>(*captureWnd_);
    sliders_ = std::make_unique<CameraSliders>(
        std::array<QSlider*, 4>{control<QSlider>(kBrightness), control<QSlider>(kContrast),
                                control<QSlider>(kSaturation), control<QSlider>(kSharpness)},
        *properties_, *services_.dialogs, this);
    sliders_->Refresh(false);
    ConnectControls();
    ReportFirstFramePainted(captureWnd_);
    StartGalleryAfterFirstFrame(captureWnd_, htmlView_);
    // Window-wide keys, whichever control has the focus.
    auto* shutterKey = new QShortcut(QKeySequence(Qt::Key_Space), this);
    shutterKey->setAutoRepeat(false);
    connect(shutterKey, &QShortcut::activated, this, &CVorelDlg::PressShutter);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &CVorelDlg::BackToLiveView);

    StartCamera();
    if (services_.video) {
        services_.video->Watch(this);
    }

    layout_ = std::make_unique<MainLayout>(
        *this, MainLayoutWindows{shootBar_, photoStrip_, emoticonStrip_, gallery_, noCameraPanel_});
    setMinimumSize(size());
    layout_->Arrange();
    // Opens centred on its screen.
    if (isWindow() && screen() != nullptr) {
        move(screen()->availableGeometry().center() - rect().center());
    }

    ChooseMirror(true);
    SendUsagePing(QStringLiteral("default"));
    return true;
}

void CVorelDlg::CreatePanels() {
    shootBar_ = new CShootBar(*this, services_, this);
    shootBar_->show();
    // The gallery page; the local scene list lies over it.
    gallery_ = htmlView_;
    gallery_->hide();
    // The photo and emoticon strips arrive with the strips' own work; their places are kept.
    photoStrip_ = MakePlaceholder(this);
    emoticonStrip_ = MakePlaceholder(this);
    noCameraPanel_ = new CNoCameraPanel(services_, this);
    noCameraPanel_->hide();
    // The preview stays under whatever is shown over it.
    noCameraPanel_->raise();
    control(kPictureView)->raise();
}

void CVorelDlg::ConnectControls() {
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
        if (!chosen.isEmpty()) {
            OnEffectChosen(effectList_->row(chosen.first()));
        }
    });
    QListWidget* sceneList = scenes_->Widget();
    connect(sceneList, &QListWidget::itemSelectionChanged, this, [this, sceneList] {
        const QList<QListWidgetItem*> chosen = sceneList->selectedItems();
        if (!chosen.isEmpty()) {
            OnSceneChosen(sceneList->row(chosen.first()));
        }
    });
    connect(sceneList, &QListWidget::customContextMenuRequested, this, &CVorelDlg::OnSceneMenu);
}

void CVorelDlg::StartCamera() {
    starter_ = std::make_unique<CameraStarter>(*captureWnd_, services_.video.get());
    starter_->SetStepHandler(
        [this](const CameraStarter::Step& step) { OnCameraStep(step.refreshSliders); });
    starter_->StartUp();
}

void CVorelDlg::OnCameraStep(bool refreshSliders) {
    // Without a camera picture there is no first frame to wait for.
    if (!CameraAvailable) {
        htmlView_->Start();
    }
    // Also stops a countdown: the camera it was counting for may be gone.
    shootBar_->SetState(ShootBarState::Idle);
    ShowLiveView();
    if (refreshSliders) {
        sliders_->Refresh(CameraAvailable);
    }
}

void CVorelDlg::NavigateGallery() {
    htmlView_->Navigate(GetGalleryAddress());
}

// ---- ShootBarHost ----

void CVorelDlg::SetShotMode(int mode) {
    if (mode == kModeSinglePhoto || mode == kModeContinuous) {
        shotMode_ = mode;
    }
}

void CVorelDlg::StartSeries() {
    shotIndex_ = 0;
    TakeNextShot();
    // Until the shooting sequence exists a series takes nothing; the panel must not stay busy.
    shootBar_->SetState(ShootBarState::Idle);
    ShowLiveView();
}

void CVorelDlg::ClearSceneAndEffect() {
    ClearScene(captureWnd_->Grabber());
    ResetEffect();
    scenes_->Widget()->clearSelection();
}

void CVorelDlg::ShowLiveView() {
    if (CameraAvailable) {
        captureWnd_->SetRunning(true);
        noCameraPanel_->hide();
        captureWnd_->show();
    } else {
        captureWnd_->hide();
        noCameraPanel_->show();
    }
    control(kPictureView)->hide();
}

// The picture commands arrive with the strips and the picture view.
void CVorelDlg::OpenInEditor() {}
void CVorelDlg::CopyToQQ() {}
void CVorelDlg::SavePictureAs(const QString&, const QString&) {}

QString CVorelDlg::SelectedPicturePath() const {
    return QString();
}

void CVorelDlg::OnPhotoCaptured(std::unique_ptr<ImageWrapper>) {
    // Nothing asks for a photo before the shooting sequence exists; one that arrives is dropped.
}

// ---- Commands ----

void CVorelDlg::OnCommand(int id) {
    switch (id) {
        case kResetCamera:
            if (CameraAvailable) {
                sliders_->Reset(true);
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
    captureWnd_->SetMirror(!mirrored);
    SetChecked(kMirror, mirrored);
    SetChecked(kTrueSide, !mirrored);
    if (!IsBusy()) {
        shootBar_->SetState(ShootBarState::Idle);
        ShowLiveView();
    }
}

void CVorelDlg::ChooseModeTab(int tabId) {
    if (IsBusy() || IsChecked(tabId)) {
        return;
    }
    const bool emoticon = tabId == kEmoticonTab;
    SetChecked(kPhotoTab, !emoticon);
    SetChecked(kEmoticonTab, emoticon);
    shotMode_ = emoticon ? kModeEmoticon : kModeSinglePhoto;
    shootBar_->RefreshMode();
    LoadStrip();
    QWidget* shown = emoticon ? emoticonStrip_ : photoStrip_;
    QWidget* hidden = emoticon ? photoStrip_ : emoticonStrip_;
    shown->show();
    hidden->hide();
    shown->update();
    shootBar_->SetState(ShootBarState::Idle);
    ShowLiveView();
    SendUsagePing(emoticon ? QStringLiteral("qq") : QStringLiteral("default"));
}

void CVorelDlg::ChooseGalleryTab(int tabId) {
    if (IsChecked(tabId)) {
        return;
    }
    const bool local = tabId == kLocalTab;
    SetChecked(kOnlineTab, !local);
    SetChecked(kLocalTab, local);
    QWidget* sceneList = scenes_->Widget();
    if (local) {
        scenes_->FillIfEmpty(GetSceneFolder());
        sceneList->show();
        gallery_->hide();
    } else {
        gallery_->show();
        sceneList->hide();
    }
}

void CVorelDlg::OnEffectChosen(int row) {
    if (!ApplyColourEffect(captureWnd_->Grabber(), row)) {
        return;
    }
    shootBar_->SetState(ShootBarState::Idle);
    ShowLiveView();
}

void CVorelDlg::ResetEffect() {
    ResetColourEffect(captureWnd_->Grabber());
    if (effectList_ != nullptr) {
        const QSignalBlocker quiet(effectList_);
        effectList_->clearSelection();
        effectList_->viewport()->update();
    }
}

void CVorelDlg::OnSceneChosen(int row) {
    if (!SelectScene(captureWnd_->Grabber(), scenes_->PathAt(row), CameraAvailable)) {
        return;
    }
    shootBar_->SetState(ShootBarState::Idle);
    ShowLiveView();
}

void CVorelDlg::OnSceneMenu(const QPoint& pos) {
    QListWidget* list = scenes_->Widget();
    QListWidgetItem* item = list->itemAt(pos);
    if (item == nullptr) {
        return;
    }
    const int row = list->row(item);
    std::unique_ptr<QMenu> menu = LoadMenu(kSceneMenuId);
    const int command =
        TrackPopupMenu(CommandPopup(menu.get()), list->viewport()->mapToGlobal(pos));
    if (command == kDeleteSceneCommand) {
        // The scene on screen stays there until another one is chosen.
        scenes_->DeleteAt(row);
    }
}

void CVorelDlg::OnApplyScene(MessageEvent& message) {
    // wParam: the address of the scene file's path, valid while the message is handled.
    const auto* path = reinterpret_cast<const QString*>(message.wParam());
    if (path == nullptr) {
        message.setResult(0);
        return;
    }
    std::unique_ptr<ImageWrapper> scene = LoadImageFile(*path);
    const bool loaded = scene != nullptr;
    if (loaded && message.lParam() == 1) {
        // A list not read yet reads the folder (the new file in it) rather than showing the new
        // scene alone from then on.
        if (scenes_->Count() == 0) {
            scenes_->FillIfEmpty(GetSceneFolder());
        } else {
            scenes_->Append(*path, *scene);
        }
    }
    captureWnd_->SetOverlay(std::move(scene));
    if (!IsBusy()) {
        shootBar_->SetState(ShootBarState::Idle);
        ShowLiveView();
    }
    message.setResult(loaded ? 1 : 0);
}

void CVorelDlg::OpenSettings() {
    if (IsBusy()) {
        return;
    }
    // The settings dialog opens here once it exists.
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
    shootBar_->Shoot();
}

void CVorelDlg::BackToLiveView() {
    if (shootBar_->GetState() == ShootBarState::Viewing) {
        shootBar_->SetState(ShootBarState::Idle);
        ShowLiveView();
    }
}

bool CVorelDlg::IsBusy() const {
    return shootBar_ != nullptr && shootBar_->GetState() == ShootBarState::Busy;
}

void CVorelDlg::SetChecked(int id, bool checked) {
    if (auto* button = control<SkinButton>(id)) {
        button->SetCheck(checked ? 1 : 0);
    }
}

bool CVorelDlg::IsChecked(int id) const {
    auto* button = control<SkinButton>(id);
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
            if (auto* photo = dynamic_cast<PhotoCapturedEvent*>(event)) {
                OnPhotoCaptured(photo->TakePhoto());
            }
            return true;
        case WM_APPLY_SCENE:
            OnApplyScene(static_cast<MessageEvent&>(*event));
            return true;
        case WM_RESTART_CAMERA:
            if (starter_) {
                starter_->Restart();
            }
            return true;
        case WM_DEVICE_ARRIVED:
        case WM_DEVICE_REMOVED:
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
            OnCommand(int(static_cast<MessageEvent*>(event)->wParam()));
            return true;
        case WM_SHOW_SELECTED:
        case WM_RELOAD_PHOTOS:
        case WM_RELOAD_EMOTICONS:
            // The strips and the picture view arrive with their own work.
            return true;
        case WM_DELETE_SELECTED:
            // Nothing was deleted: the strip keeps its item.
            static_cast<MessageEvent*>(event)->setResult(1);
            return true;
        default:
            break;
    }
    return SkinDialog::event(event);
}

void CVorelDlg::keyPressEvent(QKeyEvent* event) {
    // Escape belongs to the picture view (a shortcut); it never closes the main window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    SkinDialog::keyPressEvent(event);
}

void CVorelDlg::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse && HitTest(event->pos()) == kHitCaption) {
        OpenCaptionMenu(event->globalPos());
        event->accept();
        return;
    }
    SkinDialog::contextMenuEvent(event);
}

void CVorelDlg::resizeEvent(QResizeEvent* event) {
    SkinDialog::resizeEvent(event);
    if (layout_) {
        layout_->Arrange();
    }
}

void CVorelDlg::DrawFrame(QPainter& painter, const QSize& size) {
    const bool middle = RedrawParts() & kMiddleRow;
    SkinDialog::DrawFrame(painter, size);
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
