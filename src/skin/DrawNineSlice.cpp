// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/DrawNineSlice.h"

namespace {

// Draws an image by the nine-slice rule. DrawNineSlice cuts both source and destination into a
// three-by-three grid by the corner size and hands each cell to DrawPiece. DrawPiece skips empty
// cells and draws without scaling when a cell keeps its size.
void DrawPiece(QPainter& painter, const QImage& image, int sx, int sy, int sw, int sh, int dx,
               int dy, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) {
        return;
    }
    // When the size is unchanged, drawing at a point copies the pixels with no scaling step.
    if (sw == dw && sh == dh) {
        painter.drawImage(QPoint(dx, dy), image, QRect(sx, sy, sw, sh));
    } else {
        painter.drawImage(QRectF(dx, dy, dw, dh), image, QRectF(sx, sy, sw, sh));
    }
}

}  // namespace

void DrawNineSlice(QPainter& painter, const QImage& image, const QRect& source, const QSize& corner,
                   const QRect& dest) {
    // All hints are saved, but only the smoothing flag is changed and restored.
    const QPainter::RenderHints hints = painter.renderHints();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);

    const int sx = source.x(), sy = source.y(), sw = source.width(), sh = source.height();
    const int dx = dest.x(), dy = dest.y(), dw = dest.width(), dh = dest.height();
    const int cx = corner.width(), cy = corner.height();

    // Pieces go row by row: left, middle, right. Example: a 30x30 source with a 10x10 corner drawn
    // into 100x50 keeps the corners at 10x10. The top middle stretches 10 wide to 80 wide, the
    // side pieces stretch 10 tall to 30 tall, and the centre stretches 10x10 to 80x30.
    DrawPiece(painter, image, sx, sy, cx, cy, dx, dy, cx, cy);
    DrawPiece(painter, image, sx + cx, sy, sw - 2 * cx, cy, dx + cx, dy, dw - 2 * cx, cy);
    // The right column starts cx before the right edge. With dw 15 and cx 10, the right corners
    // start at dx+5 and overlap the left ones, while the middle width of -5 is skipped.
    DrawPiece(painter, image, sx + sw - cx, sy, cx, cy, dx + dw - cx, dy, cx, cy);
    DrawPiece(painter, image, sx, sy + cy, cx, sh - 2 * cy, dx, dy + cy, cx, dh - 2 * cy);
    DrawPiece(painter, image, sx + cx, sy + cy, sw - 2 * cx, sh - 2 * cy, dx + cx, dy + cy,
              dw - 2 * cx, dh - 2 * cy);
    DrawPiece(painter, image, sx + sw - cx, sy + cy, cx, sh - 2 * cy, dx + dw - cx, dy + cy, cx,
              dh - 2 * cy);
    DrawPiece(painter, image, sx, sy + sh - cy, cx, cy, dx, dy + dh - cy, cx, cy);
    DrawPiece(painter, image, sx + cx, sy + sh - cy, sw - 2 * cx, cy, dx + cx, dy + dh - cy,
              dw - 2 * cx, cy);
    DrawPiece(painter, image, sx + sw - cx, sy + sh - cy, cx, cy, dx + dw - cx, dy + dh - cy, cx,
              cy);

    // Only the smoothing flag that was saved earlier is put back.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          hints.testFlag(QPainter::SmoothPixmapTransform));
}
