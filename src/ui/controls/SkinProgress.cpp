// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/SkinProgress.h"

#include <QPainter>

#include "skin/ProgressPainter.h"
#include "ui/controls/SkinPaint.h"

SkinProgress::SkinProgress(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    // The bar repaints on every change of position, however small.
    connect(this, &QProgressBar::valueChanged, this, qOverload<>(&QWidget::update));
}

// styleId_ changes only on a complete load.
bool SkinProgress::ApplyProgressStyle(std::uint32_t styleId) {
    const bool complete = LoadProgressLook(styleId, look_);
    if (complete) {
        styleId_ = styleId;
    }
    // Opaque only when skinned, because the skinned paint fills the whole rect. Unskinned, Qt must
    // erase behind the style's drawing.
    setAttribute(Qt::WA_OpaquePaintEvent, IsSkinned());
    update();
    return complete;
}

int SkinProgress::FilledWidth() const {
    const int range = maximum() - minimum();
    // An empty or inverted range gives no fill instead of a division by zero.
    if (range <= 0) {
        return 0;
    }
    // For example, minimum 0, maximum 200 and value 50 pass 0.25 of the width.
    return ProgressFilledWidth(look_.record, width(), double(value() - minimum()) / double(range));
}

void SkinProgress::paintEvent(QPaintEvent* event) {
    if (!IsSkinned()) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    PaintParentBackground(painter, this);
    PaintProgressBar(painter, look_, rect(), FilledWidth());
}
