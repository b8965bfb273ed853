// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/SkinComboBox.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QPainter>

#include "skin/DrawImagePart.h"
#include "skin/DrawTextCentred.h"
#include "skin/SkinStates.h"
#include "ui/controls/SkinPaint.h"

SkinComboBox::SkinComboBox(QWidget* parent) : QComboBox(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SkinComboBox::~SkinComboBox() = default;

// The look is kept even when incomplete; only StyleId waits for a complete load. The record's font
// goes to both the box and its drop-down list.
bool SkinComboBox::ApplyComboStyle(std::uint32_t styleId) {
    const bool complete = LoadButtonLook(styleId, look_);
    if (complete) {
        styleId_ = styleId;
    }
    if (IsSkinned() && look_.font) {
        setFont(*look_.font);
        view()->setFont(*look_.font);
    }
    // sizeHint depends on the image height, so layouts must ask for it again.
    updateGeometry();
    update();
    return complete;
}

// An open list stands for the pressed state.
std::uint32_t SkinComboBox::State() const {
    return ChooseSkinState(look_.record.stateLayout, !isEnabled(), listOpen_, hovering_,
                           hasFocus());
}

int SkinComboBox::FrameIndex() const {
    return look_.record.FrameIndex(State());
}

// Frames lie side by side, one per state. With a 30-pixel frame, index 2 is taken from x 60 to 89.
QRect SkinComboBox::FrameSource() const {
    const int width = look_.record.FrameWidthFor(look_.image.width(), false);
    return QRect(FrameIndex() * width, 0, width, look_.image.height());
}

// The arrow's part is RoundSize's width. A box 120 wide with a 20-pixel arrow gets text from x 6,
// 94 wide; a box narrower than the indent plus the arrow gets width 0.
QRect SkinComboBox::TextBox() const {
    const int arrow = look_.record.roundSize.AsSize().width();
    return QRect(kTextIndent, 0, std::max(0, width() - kTextIndent - arrow), height());
}

QSize SkinComboBox::sizeHint() const {
    QSize hint = QComboBox::sizeHint();
    if (IsSkinned()) {
        hint.setHeight(look_.image.height());
    }
    return hint;
}

QSize SkinComboBox::minimumSizeHint() const {
    QSize hint = QComboBox::minimumSizeHint();
    if (IsSkinned()) {
        hint.setHeight(look_.image.height());
    }
    return hint;
}

// listOpen_ is set first so that the box repaints as pressed. The filter goes on the popup's
// window, not on the box or its own window, to catch the list hiding. Removing the filter before
// installing it leaves one entry over repeated opens.
void SkinComboBox::showPopup() {
    listOpen_ = true;
    update();
    QComboBox::showPopup();
    // The list also closes by itself (a click elsewhere), without hidePopup.
    QWidget* list = view()->window();
    if (list != this && list != window()) {
        list->removeEventFilter(this);
        list->installEventFilter(this);
    }
}

void SkinComboBox::hidePopup() {
    QComboBox::hidePopup();
    listOpen_ = false;
    update();
}

// Catches the list closing on its own. The listOpen_ test means a hide after hidePopup costs no
// second repaint.
bool SkinComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched == view()->window() && listOpen_) {
        listOpen_ = false;
        update();
    }
    return QComboBox::eventFilter(watched, event);
}

void SkinComboBox::paintEvent(QPaintEvent* event) {
    if (!IsSkinned()) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    PaintParentBackground(painter, this);
    DrawSkinImage(painter, look_.image, rect(), FrameSource(), look_.record.roundSize.AsSize());
    // With no entry, or an empty one, only the box is drawn.
    if (currentIndex() < 0 || currentText().isEmpty()) {
        return;
    }
    const SkinColour colour = State() == kSkinStateDisabled || !isEnabled()
                                  ? look_.record.disableColor
                                  : look_.record.normalColor;
    DrawTextCentred(painter, currentText(), look_.font.value_or(font()), colour, TextBox(),
                    look_.record.format);
}

// Hovering is only tracked when the layout has a hover frame.
void SkinComboBox::enterEvent(QEnterEvent* event) {
    if ((look_.record.stateLayout & kSkinStateHover) && !hovering_) {
        hovering_ = true;
        update();
    }
    QComboBox::enterEvent(event);
}

void SkinComboBox::leaveEvent(QEvent* event) {
    if (hovering_) {
        hovering_ = false;
        update();
    }
    QComboBox::leaveEvent(event);
}

// The flag is cleared without a repaint because the box is hidden; it shows no hover when it
// returns.
void SkinComboBox::hideEvent(QHideEvent* event) {
    hovering_ = false;
    QComboBox::hideEvent(event);
}

// Enabling or disabling picks another frame and text colour.
void SkinComboBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
}
