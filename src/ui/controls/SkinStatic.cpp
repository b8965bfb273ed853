#include "ui/controls/SkinStatic.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "skin/DrawTextCentred.h"
#include "ui/controls/SkinPaint.h"
#include "ui/controls/ToolTipHost.h"

SkinStatic::SkinStatic(QWidget* parent) : SkinStatic(QString(), parent) {}

SkinStatic::SkinStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setMouseTracking(true);
}

SkinStatic::~SkinStatic() = default;

bool SkinStatic::ApplyStaticStyle(std::uint32_t styleId) {
    const bool complete = LoadStaticLook(styleId, look_);
    if (complete) {
        styleId_ = styleId;
        setAttribute(Qt::WA_OpaquePaintEvent);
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

void SkinStatic::SetVisited(bool visited) {
    if (visited_ != visited) {
        visited_ = visited;
        update();
    }
}

QColor SkinStatic::TextColour() const {
    // An unset hover or visited colour (magenta) leaves the normal colour in place.
    const StaticRecord& r = look_.record;
    if (hovering_ && r.hoverColor != kSkinKeyColour) {
        return ToQColor(r.hoverColor);
    }
    if (visited_ && r.visitedColor != kSkinKeyColour) {
        return ToQColor(r.visitedColor);
    }
    return ToQColor(isEnabled() ? r.normalColor : r.disableColor);
}

void SkinStatic::paintEvent(QPaintEvent* event) {
    if (!IsSkinned()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    PaintParentBackground(painter, this);
    if (!text().isEmpty()) {
        DrawTextCentred(painter, text(), look_.font.value_or(font()), FromQColor(TextColour()),
                        rect(), look_.record.format);
    }
}

void SkinStatic::StartHover() {
    if ((look_.record.style & 2) && !hovering_) {
        hovering_ = true;
        update();
    }
}

void SkinStatic::enterEvent(QEnterEvent* event) {
    StartHover();
    QLabel::enterEvent(event);
}

void SkinStatic::mouseMoveEvent(QMouseEvent* event) {
    StartHover();
    QLabel::mouseMoveEvent(event);
}

void SkinStatic::leaveEvent(QEvent* event) {
    if (hovering_) {
        hovering_ = false;
        update();
    }
    QLabel::leaveEvent(event);
}

void SkinStatic::mousePressEvent(QMouseEvent* event) {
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
        if (rect().contains(event->position().toPoint())) {
            emit clicked();
        }
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void SkinStatic::hideEvent(QHideEvent* event) {
    hovering_ = false;
    pressed_ = false;
    QLabel::hideEvent(event);
}

void SkinStatic::changeEvent(QEvent* event) {
    tip_.OnChangeEvent(event);
    QLabel::changeEvent(event);
}

void SkinStatic::UpdateToolTip() {
    const bool wanted = (look_.record.style & 4) && look_.tipText.has_value();
    tip_.Set(wanted ? look_.tipText : std::nullopt);
}
