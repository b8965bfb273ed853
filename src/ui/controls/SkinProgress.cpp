#include "ui/controls/SkinProgress.h"

#include <QPainter>

#include "ui/controls/SkinPaint.h"
#include "ui/controls/WindowBufferCache.h"
#include "ui/controls/layout/LayoutItem.h"

SkinProgress::SkinProgress(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    // The bar repaints on every change of position, however small.
    connect(this, &QProgressBar::valueChanged, this, qOverload<>(&QWidget::update));
}

bool SkinProgress::ApplyProgressStyle(std::uint32_t styleId) {
    const bool complete = LoadProgressLook(styleId, look_);
    if (complete) {
        styleId_ = styleId;
    }
    setAttribute(Qt::WA_OpaquePaintEvent, IsSkinned());
    update();
    return complete;
}

int SkinProgress::FilledWidth() const {
    const int range = maximum() - minimum();
    if (range <= 0) {
        return 0;
    }
    const QMargins inset = look_.record.marginRect.AsMargins();
    const int inside = width() - inset.left() - inset.right();
    return TruncToInt(double(value() - minimum()) / double(range) * inside);
}

void SkinProgress::paintEvent(QPaintEvent* event) {
    if (!IsSkinned()) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    PaintParentBackground(painter, this);
    const int w = width();
    const int h = height();
    PaintSkinImage(painter, look_.frame, QRect(0, 0, w, h), look_.frame.rect(),
                   look_.record.roundSize);
    const int filled = FilledWidth();
    if (filled > 0) {
        const QMargins inset = look_.record.marginRect.AsMargins();
        DrawImagePart(painter, look_.step,
                      QRect(inset.left(), inset.top(), filled, h - inset.top() - inset.bottom()),
                      look_.step.rect(), look_.record.imageAttri != 0);
    }
}
