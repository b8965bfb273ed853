// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/SkinSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "skin/SkinStates.h"
#include "skin/SliderPainter.h"
#include "ui/controls/SkinPaint.h"

namespace {

// The same groove and thumb geometry on every desktop, with the thumb as long as one frame of
// the skin's thumb image.
class SliderStyle : public QProxyStyle {
  public:
    // Built on Fusion so the groove and handle geometry does not depend on the platform style. A
    // thumbLength of 0 falls back to Fusion's own handle length.
    SliderStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int thumbLength = 0;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_SliderLength && thumbLength > 0) {
            return thumbLength;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

SkinSlider::SkinSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent) {
    // The slider keeps the style in style_, because setStyle does not take ownership of it.
    style_ = std::make_unique<SliderStyle>();
    setStyle(style_.get());
    // Tracking delivers moves with no button held, which the thumb's hover frame needs.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SkinSlider::~SkinSlider() = default;

bool SkinSlider::ApplySliderStyle(std::uint32_t styleId) {
    const bool complete = LoadSliderLook(styleId, look_);
    if (complete) {
        styleId_ = styleId;
    }
    // The handle length follows one thumb frame only while skinned. updateGeometry is called
    // because the size hint and handle rect change with it.
    static_cast<SliderStyle*>(style_.get())->thumbLength = IsSkinned() ? ThumbFrameWidth() : 0;
    updateGeometry();
    update();
    return complete;
}

int SkinSlider::ThumbFrameWidth() const {
    return SliderThumbFrameWidth(look_);
}

// Uses the same style and option as QSlider, so the drawn thumb matches where QSlider itself drags
// and hit-tests.
QRect SkinSlider::ThumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect SkinSlider::ChannelRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

std::uint32_t SkinSlider::ThumbState() const {
    return ChooseSkinState(look_.record.stateLayout, !isEnabled(), pressed_, hovering_, hasFocus());
}

int SkinSlider::ThumbFrameIndex() const {
    return look_.record.FrameIndex(ThumbState());
}

QRect SkinSlider::ThumbSource() const {
    return SliderThumbSource(look_, ThumbState());
}

void SkinSlider::paintEvent(QPaintEvent* event) {
    if (!IsSkinned()) {
        QSlider::paintEvent(event);
        return;
    }
    QPainter painter(this);
    PaintParentBackground(painter, this);
    PaintSlider(painter, look_, rect(), ChannelRect(), ThumbRect(), orientation(), ThumbState());
}

// Repaints only on a real change. Style bit 1 shows a pointing hand over the thumb.
void SkinSlider::SetHovering(bool hovering) {
    if (hovering_ == hovering) {
        return;
    }
    hovering_ = hovering;
    if ((look_.record.style & 1) && hovering_) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    update();
}

void SkinSlider::mouseMoveEvent(QMouseEvent* event) {
    if (look_.record.stateLayout & kSkinStateHover) {
        // Hover means the pointer is over the thumb, not anywhere on the slider.
        SetHovering(ThumbRect().contains(event->position().toPoint()));
    }
    QSlider::mouseMoveEvent(event);
}

void SkinSlider::leaveEvent(QEvent* event) {
    if (hovering_) {
        hovering_ = false;
        unsetCursor();
        // While the thumb is held, the repaint is left to the release.
        if (!pressed_) {
            update();
        }
    }
    QSlider::leaveEvent(event);
}

void SkinSlider::mousePressEvent(QMouseEvent* event) {
    // Only a press on the thumb shows the pressed frame; the base still handles clicks on the
    // groove.
    if (ThumbRect().contains(event->position().toPoint())) {
        pressed_ = true;
        update();
    }
    QSlider::mousePressEvent(event);
}

void SkinSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_) {
        pressed_ = false;
        update();
    }
    QSlider::mouseReleaseEvent(event);
}

void SkinSlider::hideEvent(QHideEvent* event) {
    // A release or leave event may never arrive while hidden, so both flags are cleared and the
    // slider shows its plain frame when shown again.
    hovering_ = false;
    pressed_ = false;
    QSlider::hideEvent(event);
}
