// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/SkinStatic.h"

#include <QMouseEvent>
#include <QPainter>

#include "skin/StaticPainter.h"
#include "ui/controls/SkinPaint.h"
#include "ui/controls/ToolTipHost.h"

SkinStatic::SkinStatic(QWidget* parent) : SkinStatic(QString(), parent) {}

SkinStatic::SkinStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {}

SkinStatic::~SkinStatic() = default;

// look_ is overwritten even when the load is incomplete, but styleId_ changes only on success, so
// IsSkinned (and skinned painting) follows the last complete record. The opaque attribute is set
// because paintEvent covers the whole rect with the parent's picture.
bool SkinStatic::ApplyStaticStyle(std::uint32_t styleId) {
    const bool complete = LoadStaticLook(styleId, look_);
    if (complete) {
        styleId_ = styleId;
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The style bits are applied from whatever record was loaded, complete or not.
    if (look_.record.style & 1) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    hover_.SetEnabled((look_.record.style & 2) != 0);
    UpdateToolTip();
    update();
    return complete;
}

void SkinStatic::SetVisited(bool visited) {
    if (visited_ != visited) {
        visited_ = visited;
        update();
    }
}

QColor SkinStatic::TextColour() const {
    // Uses the same inputs as paintEvent, so it reports the colour the text is actually drawn in.
    return ToQColor(StaticTextColour(look_.record, IsHovering(), visited_, isEnabled()));
}

void SkinStatic::paintEvent(QPaintEvent* event) {
    if (!IsSkinned()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    PaintParentBackground(painter, this);
    PaintStaticText(painter, look_, rect(), text(),
                    StaticTextColour(look_.record, IsHovering(), visited_, isEnabled()), font());
}

void SkinStatic::mousePressEvent(QMouseEvent* event) {
    // Only a link takes the left press. Any other press goes to QLabel.
    if ((look_.record.style & 1) && event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void SkinStatic::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        event->accept();
        // A press dragged off the label and released outside it clears the press without emitting
        // clicked().
        if (rect().contains(event->position().toPoint())) {
            emit clicked();
        }
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void SkinStatic::hideEvent(QHideEvent* event) {
    // Clearing the press on hide means a release seen after the label is shown again does not
    // count as a click.
    pressed_ = false;
    QLabel::hideEvent(event);
}

void SkinStatic::changeEvent(QEvent* event) {
    // The tooltip runs first, so it is removed from the old parent's host on ParentAboutToChange
    // before the base class handles the change.
    tip_.OnChangeEvent(event);
    QLabel::changeEvent(event);
}

void SkinStatic::UpdateToolTip() {
    // A tooltip is registered only with style bit 2 and a text. Otherwise Set(nullopt) removes any
    // earlier one.
    const bool wanted = (look_.record.style & 4) && look_.tipText.has_value();
    tip_.Set(wanted ? look_.tipText : std::nullopt);
}
