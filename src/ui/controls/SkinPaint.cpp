#include "ui/controls/SkinPaint.h"

#include <QPainter>
#include <QWidget>

#include "skin/DrawNineSlice.h"
#include "ui/controls/WindowBufferCache.h"

void PaintSkinImage(QPainter& painter, const QImage& image, const QRect& destination,
                    const QRect& source, const StylePair& corner) {
    if (corner.IsZero()) {
        DrawImagePart(painter, image, destination, source, false);
    } else {
        DrawNineSlice(painter, image, source, corner.AsSize(), destination);
    }
}

void PaintParentBackground(QPainter& painter, const QWidget* control) {
    painter.fillRect(QRect(QPoint(0, 0), control->size()), control->palette().window());
    CopyParentPicture(control->parentWidget(), control, painter);
}
