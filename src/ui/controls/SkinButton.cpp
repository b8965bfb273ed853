#include "ui/controls/SkinButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "skin/DrawTextCentred.h"
#include "skin/SkinStates.h"
#include "ui/controls/DialogControls.h"
#include "ui/controls/SkinPaint.h"
#include "ui/controls/ToolTipHost.h"

SkinButton::SkinButton(Kind kind, QWidget* parent) : SkinButton(QString(), kind, parent) {}

SkinButton::SkinButton(const QString& text, Kind kind, QWidget* parent)
    : QPushButton(text, parent), kind_(kind) {
    setCheckable(kind != kPush);
    if (kind != kPush) {
        setAutoDefault(false);
    }
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SkinButton::~SkinButton() = default;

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
    UpdateToolTip();
    update();
    return complete;
}

void SkinButton::SetPushLike(bool pushLike) {
    pushLike_ = pushLike;
    update();
}

int SkinButton::FrameWidth() const {
    return look_.record.FrameWidthFor(look_.image.width(), kind_ != kPush);
}

std::uint32_t SkinButton::State() const {
    return ChooseSkinState(look_.record.stateLayout, !isEnabled(), isDown(), hovering_, hasFocus());
}

int SkinButton::FrameIndex() const {
    const int index = look_.record.FrameIndex(State());
    return kind_ == kPush ? index : index * 2 + GetCheck();
}

QRect SkinButton::FrameSource() const {
    const int width = FrameWidth();
    return QRect(FrameIndex() * width, 0, width, look_.image.height());
}

QSize SkinButton::sizeHint() const {
    if (!IsSkinned()) {
        return QPushButton::sizeHint();
    }
    return QSize(FrameWidth(), look_.image.height());
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!IsSkinned()) {
        PaintUnskinned(painter);
        return;
    }
    PaintParentBackground(painter, this);

    const QRect item = rect();
    const bool fills = kind_ == kPush || pushLike_;
    const int frameWidth = FrameWidth();
    const QRect imageBox = fills ? item : QRect(item.x(), item.y(), frameWidth, item.height());
    PaintSkinImage(painter, look_.image, imageBox, FrameSource(), look_.record.roundSize);

    if (text().isEmpty()) {
        return;
    }
    QRect textBox = item;
    if (!fills) {
        textBox.setLeft(item.x() + frameWidth + 2);
    } else if (kind_ == kPush && isDown()) {
        textBox.translate(1, 1);
    }
    const SkinColour colour =
        State() == kSkinStateDisabled ? look_.record.disableColor : look_.record.normalColor;
    DrawTextCentred(painter, text(), look_.font.value_or(font()), colour, textBox,
                    look_.record.format);
}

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

void SkinButton::StartHover() {
    if ((look_.record.stateLayout & kSkinStateHover) && !hovering_) {
        hovering_ = true;
        update();
    }
}

void SkinButton::enterEvent(QEnterEvent* event) {
    StartHover();
    QPushButton::enterEvent(event);
}

void SkinButton::mouseMoveEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) {
        StartHover();
    }
    QPushButton::mouseMoveEvent(event);
}

void SkinButton::leaveEvent(QEvent* event) {
    if (hovering_) {
        hovering_ = false;
        update();
    }
    QPushButton::leaveEvent(event);
}

void SkinButton::hideEvent(QHideEvent* event) {
    // A button hidden under the mouse must not come back showing its hover frame.
    hovering_ = false;
    QPushButton::hideEvent(event);
}

void SkinButton::changeEvent(QEvent* event) {
    tip_.OnChangeEvent(event);
    QPushButton::changeEvent(event);
}

void SkinButton::UpdateToolTip() {
    const bool wanted = (look_.record.style & 2) && look_.tipText.has_value();
    tip_.Set(wanted ? look_.tipText : std::nullopt);
}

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
