// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings/AdvancedPage.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPainter>

#include "base/Folders.h"
#include "base/Settings.h"
#include "platform/Dialogs.h"
#include "platform/MessageEvent.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "resources/TemplateAdvancedPage.h"
#include "ui/controls/SkinStatic.h"
#include "ui/settings/RadioGroup.h"
#include "ui/settings/SettingsRules.h"

namespace {

using namespace AdvancedPageIds;

// Under the photo folder's row.
constexpr int kSeparatorY = 127;

}  // namespace

// Each row bundles the row's control ids, its dialog title and refusal text, its getters and
// setter, and its reload message, so one set of methods serves both folders.
const CAdvancedPage::FolderRow CAdvancedPage::kPhotoRow = {
    kPhotoFolder,           kBrowsePhotoFolder, kOpenPhotoFolder,
    kDefaultPhotoFolder,    u"相册路径选择",    u"您选择的拍照地址不存在， 请重新设置。",
    &GetPhotoGalleryFolder, &GetPhotoFolder,    &SetPhotoFolder,
    WM_RELOAD_PHOTOS,
};

const CAdvancedPage::FolderRow CAdvancedPage::kEmoticonRow = {
    kEmoticonFolder,           kBrowseEmoticonFolder, kOpenEmoticonFolder,
    kDefaultEmoticonFolder,    u"表情路径选择",       u"您选择的QQ表情地址不存在， 请重新设置。",
    &GetEmoticonGalleryFolder, &GetGifFolder,         &SetGifFolder,
    WM_RELOAD_EMOTICONS,
};

CAdvancedPage::CAdvancedPage(const SettingsContext& context, QWidget* parent)
    : SettingsPage(context, parent) {
    Build(kTemplateId);
}

CAdvancedPage::~CAdvancedPage() = default;

QLineEdit* CAdvancedPage::FolderEdit(const FolderRow& row) const {
    return control<QLineEdit>(row.edit);
}

bool CAdvancedPage::OnInitDialog() {
    // Both folder boxes are required; without them the page does not initialise.
    if (FolderEdit(kPhotoRow) == nullptr || FolderEdit(kEmoticonRow) == nullptr) {
        return false;
    }
    countdownSpeed_ = MakeGroup({kCountdownSlow, kCountdownNormal, kCountdownFast});
    // ThreeWayChoice turns each stored value into the radio button index to check.
    countdownSpeed_->Check(ThreeWayChoice(GetPhotoCount()));
    emoticonSpeed_ = MakeGroup({kEmoticonSlow, kEmoticonNormal, kEmoticonFast});
    emoticonSpeed_->Check(ThreeWayChoice(GetGifCount()));
    emoticonSize_ = MakeGroup({kSizeSmall, kSizeMedium, kSizeLarge});
    emoticonSize_->Check(ThreeWayChoice(GetGifSize()));
    // The rows are static, so the handlers can keep a reference to them.
    for (const FolderRow* row : {&kPhotoRow, &kEmoticonRow}) {
        FolderEdit(*row)->setText(row->stored(true));
        // A long path shows from its start.
        FolderEdit(*row)->setCursorPosition(0);
        ConnectFolderRow(*row);
    }
    return true;
}

void CAdvancedPage::ConnectFolderRow(const FolderRow& row) {
    // Any edit to a folder box marks the page as changed.
    connect(FolderEdit(row), &QLineEdit::textChanged, this, &SettingsPage::changed);
    connect(control<QAbstractButton>(row.browse), &QAbstractButton::clicked, this,
            [this, &row] { BrowseFolder(row); });
    connect(control<SkinStatic>(row.open), &SkinStatic::clicked, this,
            [this, &row] { OpenFolder(row); });
    connect(control<SkinStatic>(row.restore), &SkinStatic::clicked, this,
            [this, &row] { RestoreDefault(row); });
}

void CAdvancedPage::BrowseFolder(const FolderRow& row) {
    const std::optional<QString> chosen = context_.services.dialogs->BrowseForFolder(
        this, row.browseTitle.toString(), FolderEdit(row)->text());
    // Cancelling the browser or choosing nothing leaves the box as it was.
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    FolderEdit(row)->setText(WithTrailingSeparator(*chosen));
    // A folder chosen in the browser counts as a change even when it is the same one.
    emit changed();
}

void CAdvancedPage::OpenFolder(const FolderRow& row) {
    // The folder as written in the box, which may not be stored yet; a failure says nothing.
    const QString folder = FolderEdit(row)->text();
    if (!folder.trimmed().isEmpty()) {
        context_.services.shell->Open(folder);
    }
}

void CAdvancedPage::RestoreDefault(const FolderRow& row) {
    const QString folder = row.defaultFolder();
    // The text is set only when it differs, so textChanged, and with it changed, does not fire
    // when the default is already shown.
    if (FolderEdit(row)->text() != folder) {
        FolderEdit(row)->setText(folder);
    }
}

bool CAdvancedPage::SaveFolder(const FolderRow& row) {
    const QString typed = FolderEdit(row)->text();
    const QString folder = WithTrailingSeparator(typed);
    // The default folder is the program's own to make; any other must exist already.
    if (folder == row.defaultFolder()) {
        EnsureFolder(folder);
    }
    // An emptied box names no folder at all (it would otherwise become the root folder).
    if (typed.trimmed().isEmpty() || !IsUsableFolder(folder)) {
        Refuse(row.refusal.toString(), FolderEdit(row));
        return false;
    }
    // Both sides carry a trailing separator, so a path typed without one still matches; only a
    // real change is stored and triggers the reload message.
    if (folder != row.stored(false)) {
        row.store(folder);
        Post(row.reloadMessage);
    }
    return true;
}

bool CAdvancedPage::Save() {
    // An unchecked group (−1) saves 2; the photo count is stored even when the photo folder is
    // refused, while the emoticon settings after it are not.
    SetPhotoCount(countdownSpeed_->Checked() < 0 ? 2 : countdownSpeed_->Checked());
    if (!SaveFolder(kPhotoRow)) {
        return false;
    }
    SetGifCount(emoticonSpeed_->Checked() < 0 ? 2 : emoticonSpeed_->Checked());
    if (!SaveFolder(kEmoticonRow)) {
        return false;
    }
    SetGifSize(emoticonSize_->Checked() < 0 ? 2 : emoticonSize_->Checked());
    return true;
}

void CAdvancedPage::DrawFrame(QPainter& painter, const QSize& size) {
    SettingsPage::DrawFrame(painter, size);
    // One separator line runs under the photo folder's row at y = 127.
    DrawSeparators(painter, size, {kSeparatorY});
}
