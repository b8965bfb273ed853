// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/SkinPaint.h"

#include <QPainter>
#include <QWidget>

#include "ui/controls/WindowBufferCache.h"

void PaintParentBackground(QPainter& painter, const QWidget* control) {
    // The window brush covers whatever the parent's picture does not, for example when the parent
    // has no back buffer.
    painter.fillRect(QRect(QPoint(0, 0), control->size()), control->palette().window());
    CopyParentPicture(control->parentWidget(), control, painter);
}
