// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/SkinButton.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "skin/SkinStates.h"
#include "ui/controls/DialogControls.h"
#include "ui/controls/SkinPaint.h"
#include "ui/controls/ToolTipHost.h"

SkinButton::SkinButton(Kind kind, QWidget* parent) : SkinButton(QString(), kind, parent) {}

// Check and radio buttons are checkable and never become the dialog's default button on focus.
// WA_OpaquePaintEvent makes Qt skip erasing the background, so each paint path must cover every
// pixel itself.
SkinButton::SkinButton(const QString& text, Kind kind, QWidget* parent)
    : QPushButton(text, parent), kind_(kind) {
    setCheckable(kind != kPush);
    if (kind != kPush) {
        setAutoDefault(false);
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SkinButton::~SkinButton() = default;

// The look is loaded even when incomplete, and cursor, hover and tooltip follow what was loaded;
// only StyleId waits for a complete load. Bit 1 of the record's style selects the pointing hand
// cursor.
bool SkinButton::ApplyButtonStyle(std::uint32_t styleId) {
    const bool complete = LoadButtonLook(styleId, look_);
    if (complete) {
        styleId_ = styleId;
    }
    if (look_.record.style & 1) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    // Without a hover frame in the layout, hovering stays false, so ChooseSkinState is never asked
    // for one.
    hover_.SetEnabled((look_.record.stateLayout & kSkinStateHover) != 0);
    UpdateToolTip();
    update();
    return complete;
}

void SkinButton::SetPushLike(bool pushLike) {
    pushLike_ = pushLike;
    update();
}

// Check and radio strips hold frame pairs; the image fills push buttons and push-like ones. The
// down state serves as the pressed argument.
ButtonFace SkinButton::Face() const {
    ButtonFace face;
    face.pairs = kind_ != kPush;
    face.imageFills = kind_ == kPush || pushLike_;
    face.state =
        ChooseSkinState(look_.record.stateLayout, !isEnabled(), isDown(), IsHovering(), hasFocus());
    face.checked = GetCheck() == 1;
    face.down = isDown();
    return face;
}

int SkinButton::FrameIndex() const {
    return ButtonFrameIndex(look_, Face());
}

QRect SkinButton::FrameSource() const {
    return ButtonFrameSource(look_, Face());
}

// A skinned button is one frame of the strip wide and the image's full height high.
QSize SkinButton::sizeHint() const {
    if (!IsSkinned()) {
        return QPushButton::sizeHint();
    }
    return QSize(ButtonFrameWidth(look_, kind_ != kPush), look_.image.height());
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!IsSkinned()) {
        PaintUnskinned(painter);
        return;
    }
    PaintParentBackground(painter, this);
    PaintButtonFace(painter, look_, rect(), Face(), text(), font());
}

// Opaque painting means the check and radio branch must fill the window colour first. The On/Off
// state is set afresh from isChecked so that the drawn mark matches the check state.
void SkinButton::PaintUnskinned(QPainter& painter) {
    QStyleOptionButton option;
    initStyleOption(&option);
    if (kind_ == kPush || pushLike_) {
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        return;
    }
    painter.fillRect(rect(), palette().window());
    option.state &= ~(QStyle::State_On | QStyle::State_Off);
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    style()->drawControl(kind_ == kCheck ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, &option,
                         &painter, this);
}

void SkinButton::changeEvent(QEvent* event) {
    tip_.OnChangeEvent(event);
    QPushButton::changeEvent(event);
}

void SkinButton::UpdateToolTip() {
    const bool wanted = (look_.record.style & 2) && look_.tipText.has_value();
    tip_.Set(wanted ? look_.tipText : std::nullopt);
}

// QAbstractButton calls this on a click before clicked() is emitted, which is how the check state
// is already set when the parent hears of the click.
void SkinButton::nextCheckState() {
    if (kind_ == kPush || !autoCheck_) {
        return;
    }
    if (kind_ == kCheck) {
        SetCheck(GetCheck() ? 0 : 1);
        return;
    }
    // A radio button that is already checked leaves its group as it is.
    if (GetCheck() == 1) {
        return;
    }
    // The other checked members of the dialog group are cleared, skinned ones through SetCheck and
    // the rest through setChecked.
    for (QWidget* member : DialogGroupOf(this)) {
        auto* button = qobject_cast<QAbstractButton*>(member);
        if (button == nullptr || button == this || !button->isChecked()) {
            continue;
        }
        if (auto* skinButton = qobject_cast<SkinButton*>(button)) {
            skinButton->SetCheck(0);
        } else {
            button->setChecked(false);
        }
    }
    SetCheck(1);
}
