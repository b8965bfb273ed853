// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings/GeneralPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

#include "base/Settings.h"
#include "platform/Dialogs.h"
#include "platform/MessageEvent.h"
#include "platform/Services.h"
#include "platform/VideoDevices.h"
#include "resources/TemplateGeneralPage.h"
#include "ui/settings/RadioGroup.h"
#include "ui/settings/SettingsRules.h"

namespace {

using namespace GeneralPageIds;

// The values match the three watermark buttons' order in the radio group, and Save turns them back
// into the stored kinds 0, 1 and 2.
enum WatermarkChoice { kNone = 0, kDefault = 1, kCustom = 2 };

// Separators under the camera row and under the sound row.
constexpr int kCameraSeparatorY = 75;
// Page-relative heights handed to DrawSeparators, each drawing a coloured line and a white line
// just below it.
constexpr int kSoundSeparatorY = 155;

}  // namespace

CGeneralPage::CGeneralPage(const SettingsContext& context, QWidget* parent)
    : SettingsPage(context, parent) {
    // Build is called here, so the template's controls exist before OnInitDialog looks them up.
    Build(kTemplateId);
}

CGeneralPage::~CGeneralPage() = default;

QComboBox* CGeneralPage::CameraList() const {
    return control<QComboBox>(kCameraList);
}

QLineEdit* CGeneralPage::WatermarkPath() const {
    return control<QLineEdit>(kWatermarkPath);
}

bool CGeneralPage::OnInitDialog() {
    // Every later step uses the camera list and the path box, so without them the page reports
    // failure before anything is connected.
    if (CameraList() == nullptr || WatermarkPath() == nullptr) {
        return false;
    }
    FillCameraList();
    VideoDevices* devices = context_.services.video.get();
    if (devices != nullptr && !devices->Listed()) {
        // Opened before the first look for cameras ended: the list fills once it has.
        devices->WhenListed(this, [this] { FillCameraList(); });
    }
    // Connected after the first fill; FillCameraList also blocks the list's signals, so filling
    // never counts as a user change.
    connect(CameraList(), &QComboBox::currentIndexChanged, this, &SettingsPage::changed);

    sound_ = MakeGroup({kSoundOff, kSoundOn});
    // Any stored non-zero sound switch checks the second button; Check does not emit, so loading
    // leaves Apply disabled.
    sound_->Check(GetSoundSwitch() != 0 ? 1 : 0);

    watermark_ = MakeGroup({kNoWatermark, kDefaultWatermark, kCustomWatermark});
    const int kind = GetWatermarkKind();
    // Stored kind 0 checks None, 1 checks Default, and any other value, such as 7, checks Custom.
    watermark_->Check(kind == 0 ? kNone : kind == 1 ? kDefault : kCustom);
    ShowCustomWatermark(watermark_->Checked() == kCustom);
    connect(watermark_, &RadioGroup::changed, this,
            [this](int choice) { ShowCustomWatermark(choice == kCustom); });

    // The text is set before textChanged is connected, so the loaded path does not count as a
    // change; cursor position 0 shows the start of a long path.
    WatermarkPath()->setText(GetWatermarkPath());
    WatermarkPath()->setCursorPosition(0);
    connect(WatermarkPath(), &QLineEdit::textChanged, this, &SettingsPage::changed);
    connect(control<QAbstractButton>(kBrowseWatermark), &QAbstractButton::clicked, this,
            &CGeneralPage::BrowseWatermark);
    return true;
}

void CGeneralPage::FillCameraList() {
    QComboBox* list = CameraList();
    const QSignalBlocker quiet(list);
    list->clear();
    deviceIds_.clear();
    VideoDevices* devices = context_.services.video.get();
    if (devices == nullptr) {
        return;
    }
    // The list of names and the list of ids stay aligned: a camera without a name shows its id.
    for (const VideoDevice& device : devices->Devices()) {
        list->addItem(device.friendlyName.isEmpty() ? device.id : device.friendlyName);
        deviceIds_ << device.id;
    }
    // An unknown or empty configured id selects the first camera, so a later Save stores that
    // camera and restarts it; with no cameras the index is -1 and Save skips the camera.
    list->setCurrentIndex(CameraEntryFor(deviceIds_, GetDeviceName()));
}

void CGeneralPage::ShowCustomWatermark(bool shown) {
    // The path box, browse button and hint are shown only while Custom is checked.
    for (int id : {kWatermarkPath, kBrowseWatermark, kWatermarkHint}) {
        control(id)->setVisible(shown);
    }
}

void CGeneralPage::BrowseWatermark() {
    FileDialogRequest request;
    request.title = QStringLiteral("打开");
    request.initialPath = WatermarkPath()->text();
    request.filters = {{QStringLiteral("JPG 格式(*.jpg; *.jpeg)"), QStringLiteral("*.jpg *.jpeg")},
                       {QStringLiteral("BMP 格式(*.bmp)"), QStringLiteral("*.bmp")},
                       {QStringLiteral("PNG 格式(*.png)"), QStringLiteral("*.png")}};
    request.defaultExtension = QStringLiteral("jpg");
    request.fileMustExist = true;
    const std::optional<QString> chosen = context_.services.dialogs->GetOpenFileName(this, request);
    // A cancelled, empty or identical choice leaves the box untouched, so no change is reported.
    if (chosen && !chosen->isEmpty() && *chosen != WatermarkPath()->text()) {
        WatermarkPath()->setText(*chosen);
    }
}

bool CGeneralPage::Save() {
    const int entry = CameraList()->currentIndex();
    // An index of -1, meaning no cameras were listed, leaves the stored device alone.
    if (entry >= 0) {
        const QString chosen = deviceIds_.value(entry);
        const bool running = context_.cameraRuns && context_.cameraRuns();
        // Device ids match ignoring case wherever a camera is looked up.
        if (chosen.compare(GetDeviceName(), Qt::CaseInsensitive) != 0 || !running) {
            SetDeviceName(chosen);
            Post(WM_RESTART_CAMERA);
        }
    }
    // With neither sound button checked, the switch is stored as 0.
    SetSoundSwitch(sound_->Checked() == 1 ? 1 : 0);

    const int choice = watermark_->Checked();
    const QString path = WatermarkPath()->text();
    const int kind = WatermarkKindFor(choice == kNone ? 0 : choice == kDefault ? 1 : 2, path);
    SetWatermarkKind(kind);
    // A custom path that is not an existing file is saved as kind 1, and the stored path is not
    // overwritten.
    if (kind == 2) {
        SetWatermarkPath(path);
    }
    return true;
}

void CGeneralPage::DrawFrame(QPainter& painter, const QSize& size) {
    SettingsPage::DrawFrame(painter, size);
    DrawSeparators(painter, size, {kCameraSeparatorY, kSoundSeparatorY});
}
