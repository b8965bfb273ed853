// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ControlFactory.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

#include "resources/DialogUnits.h"
#include "resources/Templates.h"
#include "ui/controls/DialogControls.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinComboBox.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/SkinEdit.h"
#include "ui/controls/SkinPictureView.h"
#include "ui/controls/SkinProgress.h"
#include "ui/controls/SkinSlider.h"
#include "ui/controls/SkinStatic.h"

namespace {

bool Has(const ControlTemplate& control, std::uint32_t bit) {
    return (control.style & bit) != 0;
}

// kAutoRadio is read only for radio buttons and kDefault only for push buttons; push-like is set
// for every kind.
SkinButton* MakeButton(const ControlTemplate& control, SkinButton::Kind kind, QWidget* parent) {
    auto* button = new SkinButton(control.text.toString(), kind, parent);
    button->SetPushLike(Has(control, ControlStyle::kPushLike));
    if (kind == SkinButton::kRadio) {
        button->SetAutoCheck(Has(control, ControlStyle::kAutoRadio));
    }
    if (kind == SkinButton::kPush && Has(control, ControlStyle::kDefault)) {
        button->setDefault(true);
    }
    return button;
}

// Multi-line edits become a QPlainTextEdit and single-line ones a SkinEdit; since only the latter
// is a SkinEdit, ApplyStyle returns false for a multi-line edit that has a non-zero style id.
QWidget* MakeEdit(const ControlTemplate& control, QWidget* parent) {
    if (Has(control, ControlStyle::kMultiLine)) {
        auto* edit = new QPlainTextEdit(control.text.toString(), parent);
        edit->setReadOnly(Has(control, ControlStyle::kReadOnly));
        edit->setFrameShape(Has(control, ControlStyle::kBorder) ? QFrame::StyledPanel
                                                                : QFrame::NoFrame);
        // For a multi-line edit kVertical means the vertical scroll bar is always shown; without
        // it, none is shown.
        edit->setVerticalScrollBarPolicy(
            Has(control, ControlStyle::kVertical) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        return edit;
    }
    auto* edit = new SkinEdit(control.text.toString(), parent);
    edit->setReadOnly(Has(control, ControlStyle::kReadOnly));
    edit->setFrame(Has(control, ControlStyle::kBorder));
    return edit;
}

// Always an icon-mode, single-selection list; only wrapping, frame and scroll bars come from the
// style bits.
QWidget* MakeListView(const ControlTemplate& control, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setViewMode(QListView::IconMode);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setWordWrap(!Has(control, ControlStyle::kNoLabelWrap));
    list->setFrameShape(Has(control, ControlStyle::kBorder) ? QFrame::StyledPanel
                                                            : QFrame::NoFrame);
    if (Has(control, ControlStyle::kNoScroll)) {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return list;
}

QWidget* MakeStatic(const ControlTemplate& control, QWidget* parent) {
    auto* label = new SkinStatic(control.text.toString(), parent);
    // The text is always wrapped and top-aligned; kCentre only chooses horizontal centring over
    // left.
    label->setAlignment((Has(control, ControlStyle::kCentre) ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QWidget* MakeWidget(const ControlTemplate& control, QWidget* parent) {
    // Worked out for every kind, but only the scroll bar and the slider use it.
    const Qt::Orientation orientation =
        Has(control, ControlStyle::kVertical) ? Qt::Vertical : Qt::Horizontal;
    switch (control.kind) {
        case ControlKind::PushButton:
            return MakeButton(control, SkinButton::kPush, parent);
        case ControlKind::CheckBox:
            return MakeButton(control, SkinButton::kCheck, parent);
        case ControlKind::RadioButton:
            return MakeButton(control, SkinButton::kRadio, parent);
        case ControlKind::Static:
            return MakeStatic(control, parent);
        case ControlKind::Edit:
            return MakeEdit(control, parent);
        case ControlKind::ComboBox:
            return new SkinComboBox(parent);
        case ControlKind::ListView:
            return MakeListView(control, parent);
        case ControlKind::ScrollBar:
            return new QScrollBar(orientation, parent);
        case ControlKind::Progress:
            return new SkinProgress(parent);
        case ControlKind::Slider:
            return new SkinSlider(orientation, parent);
        case ControlKind::PictureView:
            return new SkinPictureView(parent);
        // Custom, and any kind not listed above, falls through to a plain QWidget.
        case ControlKind::Custom:
            break;
    }
    return new QWidget(parent);
}

// Style id 0 means no style record and counts as success; with a non-zero id, a widget of none of
// the six skinned classes below (a scroll bar, a list, a plain QWidget) gives false.
bool ApplyStyle(QWidget* widget, std::uint32_t styleId) {
    if (styleId == 0) {
        return true;
    }
    if (auto* button = qobject_cast<SkinButton*>(widget)) {
        return button->ApplyButtonStyle(styleId);
    }
    if (auto* label = qobject_cast<SkinStatic*>(widget)) {
        return label->ApplyStaticStyle(styleId);
    }
    if (auto* progress = qobject_cast<SkinProgress*>(widget)) {
        return progress->ApplyProgressStyle(styleId);
    }
    if (auto* slider = qobject_cast<SkinSlider*>(widget)) {
        return slider->ApplySliderStyle(styleId);
    }
    if (auto* edit = qobject_cast<SkinEdit*>(widget)) {
        return edit->ApplyEditStyle(styleId);
    }
    if (auto* combo = qobject_cast<SkinComboBox*>(widget)) {
        return combo->ApplyComboStyle(styleId);
    }
    return false;
}

}  // namespace

QWidget* CreateControl(const ControlTemplate& control, QWidget* parent,
                       const ControlCreator& create, bool* styleApplied) {
    // The creator is tried first; when it is empty or returns null, the built-in widget for the
    // kind is made instead.
    QWidget* widget = create ? create(control, parent) : nullptr;
    if (widget == nullptr) {
        widget = MakeWidget(control, parent);
    } else if (widget->parentWidget() != parent) {
        widget->setParent(parent);
    }
    SetControlId(widget, control.id);
    SetGroupStart(widget, Has(control, ControlStyle::kGroupStart));

    if (Has(control, ControlStyle::kHidden)) {
        widget->setHidden(true);
    }
    if (Has(control, ControlStyle::kDisabled)) {
        widget->setEnabled(false);
    }
    // The style is applied before the geometry is set, so the combo box's sizeHint read below is
    // taken after its style record.
    const bool applied = ApplyStyle(widget, control.styleId);
    QRect rect = DialogUnitsToPixels(control.rect);
    // For example, a combo box 100 dialog units high is 150 pixels (100 × 12 / 8); a sizeHint
    // height of 24 cuts it to 24.
    if (control.kind == ControlKind::ComboBox) {
        // The template's height includes the drop-down list; the box is as high as its look.
        rect.setHeight(std::min(rect.height(), widget->sizeHint().height()));
    }
    widget->setGeometry(rect);
    // Written only when the pointer is given; the widget is returned whatever the style result.
    if (styleApplied) {
        *styleApplied = applied;
    }
    return widget;
}

bool CreateDialogFromTemplate(SkinDialog& dialog, const WindowTemplate& window,
                              std::span<const ControlOverride> overrides) {
    dialog.SetWindowStyle(window.style);
    dialog.setWindowTitle(window.caption.toString());
    // The font is set only when the family is non-empty and the point size is positive; otherwise
    // the dialog keeps the font it has.
    if (!window.fontFamily.isEmpty() && window.fontPointSize > 0) {
        dialog.setFont(QFont(window.fontFamily.toString(), window.fontPointSize));
    }
    // The client size in dialog units converted to pixels; for example, 200 × 100 becomes 300 ×
    // 150 (200 × 6 / 4 and 100 × 12 / 8).
    const QSize client(DialogUnitsToPixelsX(window.width), DialogUnitsToPixelsY(window.height));
    dialog.resize(dialog.WindowSizeForClient(client));

    bool ok = true;
    for (const ControlTemplate& control : window.controls) {
        // Only the first override with a matching id is used; a later one with the same id is
        // never reached.
        const auto match =
            std::find_if(overrides.begin(), overrides.end(),
                         [&](const ControlOverride& o) { return o.id == control.id; });
        bool applied = true;
        // The returned widget is not kept here, because the dialog holds it as a child.
        CreateControl(control, &dialog, match != overrides.end() ? match->create : ControlCreator(),
                      &applied);
        // Once a control's style fails, ok stays false, but the loop goes on, so every control is
        // still made.
        ok = ok && applied;
    }
    // InitDialog is evaluated first, so it runs after all controls exist even when ok is already
    // false.
    return dialog.InitDialog() && ok;
}

bool CreateDialogFromTemplate(SkinDialog& dialog, int templateId,
                              std::span<const ControlOverride> overrides) {
    // An unknown id gives false without touching the dialog.
    const WindowTemplate* window = FindWindowTemplate(templateId);
    return window != nullptr && CreateDialogFromTemplate(dialog, *window, overrides);
}
