// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/DrawImagePart.h"

#include <QBrush>
#include <QPainter>

#include "skin/DrawNineSlice.h"

// Draws parts of skin images. DrawImagePart stretches or tiles one source rectangle. DrawSkinImage
// uses the corner size to choose between that stretch and a nine-slice draw.
void DrawImagePart(QPainter& painter, const QImage& image, const QRect& destination,
                   const QRect& source, bool tile) {
    // A null image or an empty rectangle draws nothing, and this also avoids copying an empty part
    // for the brush.
    if (image.isNull() || destination.width() <= 0 || destination.height() <= 0 ||
        source.width() <= 0 || source.height() <= 0) {
        return;
    }
    if (tile) {
        // Only the source part becomes the brush pattern, so the tiling repeats that part and not
        // the whole image.
        const QBrush brush(image.copy(source));
        const QPoint origin = painter.brushOrigin();
        // The pattern is anchored at the brush origin. With a destination at (10,20), the first
        // tile then starts exactly at (10,20).
        painter.setBrushOrigin(destination.topLeft());
        painter.fillRect(destination, brush);
        painter.setBrushOrigin(origin);
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // Turning smoothing off keeps pixel edges sharp; the caller's setting is restored afterwards.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(destination), image, QRectF(source));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void DrawSkinImage(QPainter& painter, const QImage& image, const QRect& destination,
                   const QRect& source, const QSize& corner) {
    // QSize::isNull holds only when both sides are 0, so a corner of 0 by 5 still takes the
    // nine-slice path.
    if (corner.isNull()) {
        DrawImagePart(painter, image, destination, source, false);
    } else {
        DrawNineSlice(painter, image, source, corner, destination);
    }
}
