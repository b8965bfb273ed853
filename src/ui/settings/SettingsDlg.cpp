// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings/SettingsDlg.h"

#include <QPainter>

#include "base/Settings.h"
#include "resources/ControlFactory.h"
#include "resources/TemplateSettings.h"
#include "skin/SkinManager.h"
#include "ui/controls/SkinButton.h"
#include "ui/settings/AdvancedPage.h"
#include "ui/settings/GeneralPage.h"
#include "ui/settings/RadioGroup.h"
#include "ui/settings/SettingsPaint.h"

namespace {

using namespace SettingsIds;

// Matches the order of the page buttons in pageButtons_, so a RadioGroup index is a page index.
enum Page { kGeneral = 0, kAdvanced = 1 };

}  // namespace

CSettingsDlg::CSettingsDlg(const SettingsContext& context, QWidget* parent)
    : SkinDialog(parent), context_(context) {
    ApplyDialogStyle(kStyleId);
    CreateDialogFromTemplate(*this, kTemplateId);
}

CSettingsDlg::~CSettingsDlg() = default;

SkinButton* CSettingsDlg::Button(int id) const {
    return control<SkinButton>(id);
}

bool CSettingsDlg::OnInitDialog() {
    // All five buttons are checked before any page is created, so a missing one leaves the dialog
    // without pages.
    for (int id : {kOk, kCancel, kApply, kGeneralButton, kAdvancedButton}) {
        if (Button(id) == nullptr) {
            return false;
        }
    }
    Button(kGeneralButton)->resize(kPageButtonSize);
    Button(kAdvancedButton)->resize(kPageButtonSize);
    // The general button is index 0 and the advanced button index 1, the same as the Page values.
    pageButtons_ = new RadioGroup({Button(kGeneralButton), Button(kAdvancedButton)}, this);
    connect(pageButtons_, &RadioGroup::changed, this, &CSettingsDlg::ShowPage);

    general_ = new CGeneralPage(context_, this);
    advanced_ = new CAdvancedPage(context_, this);
    for (SettingsPage* page :
         {static_cast<SettingsPage*>(general_), static_cast<SettingsPage*>(advanced_)}) {
        page->setGeometry(kPageRect);
        // A change on either page enables Apply; nothing but a successful Apply disables it again.
        connect(page, &SettingsPage::changed, this, &CSettingsDlg::EnableApply);
    }
    // A refusing page is brought to the front, and its button checked, before its message box
    // opens.
    connect(general_, &SettingsPage::refusing, this, [this] { ShowPage(kGeneral); });
    connect(advanced_, &SettingsPage::refusing, this, [this] { ShowPage(kAdvanced); });
    // The pages follow the page buttons in the keyboard's order, and precede OK.
    setTabOrder(Button(kAdvancedButton), general_);
    setTabOrder(general_, advanced_);
    setTabOrder(advanced_, Button(kOk));
    // The page buttons are checked through Check, which does not emit, so this first ShowPage does
    // not enable Apply.
    ShowPage(kGeneral);

    connect(Button(kOk), &QAbstractButton::clicked, this, &CSettingsDlg::Ok);
    connect(Button(kCancel), &QAbstractButton::clicked, this, &QDialog::reject);
    connect(Button(kApply), &QAbstractButton::clicked, this, &CSettingsDlg::Apply);
    Button(kApply)->setEnabled(false);
    return true;
}

SettingsPage* CSettingsDlg::CurrentPage() const {
    // Before OnInitDialog, or with neither button checked, this falls back to general_, which is
    // null until OnInitDialog creates it.
    return pageButtons_ != nullptr && pageButtons_->Checked() == kAdvanced
               ? static_cast<SettingsPage*>(advanced_)
               : static_cast<SettingsPage*>(general_);
}

bool CSettingsDlg::IsApplyEnabled() const {
    return Button(kApply) != nullptr && Button(kApply)->isEnabled();
}

void CSettingsDlg::ShowPage(int index) {
    // Check emits nothing, so calling this from the group's own changed signal does not loop.
    pageButtons_->Check(index);
    general_->setVisible(index == kGeneral);
    advanced_->setVisible(index == kAdvanced);
}

void CSettingsDlg::EnableApply() {
    Button(kApply)->setEnabled(true);
}

bool CSettingsDlg::Apply() {
    // A page that refuses a value has been shown (refusing) before it said why.
    for (SettingsPage* page :
         {static_cast<SettingsPage*>(general_), static_cast<SettingsPage*>(advanced_)}) {
        // The general page saves first; if it refuses, the advanced page is not saved. If the
        // advanced page refuses, the general values are already in the store, but nothing is
        // written and Apply stays enabled.
        if (!page->Save()) {
            return false;
        }
    }
    // Applied settings survive whatever happens to the program from here on.
    SaveSettings();
    Button(kApply)->setEnabled(false);
    return true;
}

void CSettingsDlg::Ok() {
    if (Apply()) {
        // A refusal keeps the dialog open on the refusing page.
        accept();
    }
}

void CSettingsDlg::DrawFrame(QPainter& painter, const QSize& size) {
    // The backdrop is drawn only when the middle or bottom row is being redrawn; the flag is read
    // before the base frame is painted.
    const bool body = RedrawParts() & (kMiddleRow | kBottomRow);
    SkinDialog::DrawFrame(painter, size);
    if (!body) {
        return;
    }
    SettingsBackdrop backdrop;
    backdrop.windowSize = size;
    backdrop.captionHeight = CaptionHeight();
    backdrop.pageRect = kPageRect;
    backdrop.pageFrame = SkinManager::Instance().ImageOf(kPageFrameImage);
    backdrop.bottomLeft = Look().bottomLeft;
    backdrop.bottomMid = Look().bottomMid;
    backdrop.bottomRight = Look().bottomRight;
    // The skin's bottom-row pieces go along so that their outline can be painted again over the
    // button band.
    DrawSettingsBackdrop(painter, backdrop);
}
