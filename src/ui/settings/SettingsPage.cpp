// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings/SettingsPage.h"

#include <QLineEdit>

#include "platform/Dialogs.h"
#include "platform/MessageEvent.h"
#include "platform/Services.h"
#include "resources/ControlFactory.h"
#include "ui/controls/SkinButton.h"
#include "ui/settings/RadioGroup.h"
#include "ui/settings/SettingsPaint.h"

namespace {

constexpr int kSeparatorLeft = 20;
// With a 410-pixel-wide page, separators run from x = 20 to x = 365.
constexpr int kSeparatorRightGap = 45;

}  // namespace

SettingsPage::SettingsPage(const SettingsContext& context, QWidget* parent)
    : SkinDialog(parent, WindowStyle::kChildPanel), context_(context) {
    // Each page is styled here but built by its subclass's own constructor through Build.
    ApplyDialogStyle(kStyleId);
}

SettingsPage::~SettingsPage() = default;

bool SettingsPage::Build(int templateId) {
    // Returns whether the template produced the page; the constructors shown ignore it.
    return CreateDialogFromTemplate(*this, templateId);
}

RadioGroup* SettingsPage::MakeGroup(std::initializer_list<int> ids) {
    QList<SkinButton*> buttons;
    for (int id : ids) {
        // Ids without a control add null, and RadioGroup drops these, so group indices skip
        // missing buttons.
        buttons << control<SkinButton>(id);
    }
    auto* group = new RadioGroup(buttons, this);
    // The group's index is dropped, so a page reports a radio change as its plain changed signal.
    connect(group, &RadioGroup::changed, this, &SettingsPage::changed);
    return group;
}

void SettingsPage::Refuse(const QString& text, QWidget* culprit) {
    // Emitted before the message box opens, so the dialog can show this page under the box.
    emit refusing();
    context_.services.dialogs->MessageBox(this, text, kMessageCaption.toString(),
                                          MB_OK | MB_ICONINFORMATION);
    if (culprit != nullptr) {
        // Focus moves once the box is closed; a line edit is also fully selected, so typing
        // replaces the refused value.
        culprit->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(culprit)) {
            edit->selectAll();
        }
    }
}

void SettingsPage::Post(int message) const {
    // With no main window, the message is dropped.
    if (context_.mainWindow != nullptr) {
        PostMessage(context_.mainWindow, message);
    }
}

void SettingsPage::DrawSeparators(QPainter& painter, const QSize& size,
                                  std::initializer_list<int> heights) {
    for (int y : heights) {
        // A page narrower than 65 pixels gets nothing, since DrawSeparatorPair skips an empty
        // range.
        DrawSeparatorPair(painter, kSeparatorLeft, size.width() - kSeparatorRightGap, y);
    }
}
