// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/SkinEdit.h"

#include <QEnterEvent>
#include <QPainter>

#include "skin/DrawImagePart.h"
#include "skin/SkinStates.h"
#include "ui/controls/SkinPaint.h"

SkinEdit::SkinEdit(QWidget* parent) : SkinEdit(QString(), parent) {}

SkinEdit::SkinEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

SkinEdit::~SkinEdit() = default;

// styleId_ changes only on a complete load, but the skinned look below is applied whenever look_
// holds an image. That image may be left over from an earlier style when this load stopped at the
// font.
bool SkinEdit::ApplyEditStyle(std::uint32_t styleId) {
    const bool complete = LoadButtonLook(styleId, look_);
    if (complete) {
        styleId_ = styleId;
    }
    if (IsSkinned()) {
        // The frame is the record's picture; the line edit itself draws only the text.
        setFrame(false);
        // Keeps the text kTextMargin pixels clear of the frame picture at both ends.
        setTextMargins(kTextMargin, 0, kTextMargin, 0);
        QPalette colours = palette();
        // A transparent base lets the frame drawn in paintEvent show through QLineEdit's own
        // painting.
        colours.setBrush(QPalette::Base, Qt::transparent);
        // Active and inactive share NormalColor, so the text keeps its colour when the window
        // loses focus.
        colours.setColor(QPalette::Active, QPalette::Text, ToQColor(look_.record.normalColor));
        colours.setColor(QPalette::Inactive, QPalette::Text, ToQColor(look_.record.normalColor));
        colours.setColor(QPalette::Disabled, QPalette::Text, ToQColor(look_.record.disableColor));
        setPalette(colours);
        // Without a font in the record, the box keeps its current font.
        if (look_.font) {
            setFont(*look_.font);
        }
    }
    update();
    return complete;
}

std::uint32_t SkinEdit::State() const {
    // The box being typed in shows so, wherever the mouse is.
    const bool focused = hasFocus();
    // An edit box has no pressed state, so that flag is always false. Hover is dropped while
    // focused.
    return ChooseSkinState(look_.record.stateLayout, !isEnabled(), false, hovering_ && !focused,
                           focused);
}

int SkinEdit::FrameIndex() const {
    return look_.record.FrameIndex(State());
}

// Frames sit side by side in one strip. For example, frame index 2 with a frame width of 40 gives
// QRect(80, 0, 40, image height).
QRect SkinEdit::FrameSource() const {
    const int width = look_.record.FrameWidthFor(look_.image.width(), false);
    return QRect(FrameIndex() * width, 0, width, look_.image.height());
}

void SkinEdit::paintEvent(QPaintEvent* event) {
    if (IsSkinned()) {
        QPainter painter(this);
        PaintParentBackground(painter, this);
        // The frame is drawn first; QLineEdit then paints the text on top, and its own frame and
        // base are off.
        DrawSkinImage(painter, look_.image, rect(), FrameSource(), look_.record.roundSize.AsSize());
    }
    QLineEdit::paintEvent(event);
}

void SkinEdit::enterEvent(QEnterEvent* event) {
    // Hover is only tracked when the layout has a hover frame, so other styles never repaint on
    // enter.
    if ((look_.record.stateLayout & kSkinStateHover) && !hovering_) {
        hovering_ = true;
        update();
    }
    QLineEdit::enterEvent(event);
}

void SkinEdit::leaveEvent(QEvent* event) {
    if (hovering_) {
        hovering_ = false;
        update();
    }
    QLineEdit::leaveEvent(event);
}

void SkinEdit::hideEvent(QHideEvent* event) {
    // The box may get no leave event while hidden, so hover is cleared here to avoid showing the
    // hover frame when shown again.
    hovering_ = false;
    QLineEdit::hideEvent(event);
}

void SkinEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Repaints after the base has changed focus, so State() picks the focused or normal frame.
    update();
}

void SkinEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    update();
}

void SkinEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // Switches to or from the disabled frame.
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
}
