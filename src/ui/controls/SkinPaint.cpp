#include "ui/controls/SkinPaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "ui/controls/WindowBufferCache.h"

void PaintSkinImage(QPainter& painter, const QImage& image, const QRect& destination,
                    const QRect& source, QSize corner) {
    if (corner.width() == 0 && corner.height() == 0) {
        DrawImagePart(painter, image, destination, source, false);
        return;
    }
    const int sx = source.x(), sy = source.y(), sw = source.width(), sh = source.height();
    const int dx = destination.x(), dy = destination.y();
    const int dw = destination.width(), dh = destination.height();
    const int cx = corner.width(), cy = corner.height();
    const struct {
        QRect from;
        QRect to;
    } pieces[] = {
        {{sx, sy, cx, cy}, {dx, dy, cx, cy}},
        {{sx + cx, sy, sw - 2 * cx, cy}, {dx + cx, dy, dw - 2 * cx, cy}},
        {{sx + sw - cx, sy, cx, cy}, {dx + dw - cx, dy, cx, cy}},
        {{sx, sy + cy, cx, sh - 2 * cy}, {dx, dy + cy, cx, dh - 2 * cy}},
        {{sx + cx, sy + cy, sw - 2 * cx, sh - 2 * cy},
         {dx + cx, dy + cy, dw - 2 * cx, dh - 2 * cy}},
        {{sx + sw - cx, sy + cy, cx, sh - 2 * cy}, {dx + dw - cx, dy + cy, cx, dh - 2 * cy}},
        {{sx, sy + sh - cy, cx, cy}, {dx, dy + dh - cy, cx, cy}},
        {{sx + cx, sy + sh - cy, sw - 2 * cx, cy}, {dx + cx, dy + dh - cy, dw - 2 * cx, cy}},
        {{sx + sw - cx, sy + sh - cy, cx, cy}, {dx + dw - cx, dy + dh - cy, cx, cy}},
    };
    for (const auto& piece : pieces) {
        DrawImagePart(painter, image, piece.to, piece.from, false);
    }
}

void PaintCentredText(QPainter& painter, const QString& text, const QFont& font,
                      const QColor& colour, const QRect& box, std::uint32_t format) {
    const QFontMetrics metrics(font);
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    const int measured = metrics.height() * lines;
    const int d = box.height() - measured;
    const int top = box.y() + d / 2 + (d % 2 != 0 ? 1 : 0);
    int flags = Qt::AlignTop;
    if (format & TextFormat::kCentre) {
        flags |= Qt::AlignHCenter;
    } else if (format & TextFormat::kRight) {
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignLeft;
    }
    flags |= (format & TextFormat::kNoPrefix) ? 0 : Qt::TextShowMnemonic;
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(box.x(), top, box.width(), measured), flags, text);
    painter.restore();
}

void PaintParentBackground(QPainter& painter, const QWidget* control) {
    painter.fillRect(QRect(QPoint(0, 0), control->size()), control->palette().window());
    CopyParentPicture(control->parentWidget(), control, painter);
}

QRegion RegionOfColour(const QImage& image, std::uint32_t colour) {
    const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    QRegion region;
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < image.width()) {
            if ((image.pixel(x, y) & 0xFFFFFF) != (wanted & 0xFFFFFF)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) {
                ++x;
            }
            region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}
