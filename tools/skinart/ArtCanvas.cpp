// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArtCanvas.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

#include "ArtPalette.h"

namespace art {

// Every image in this document starts here, in premultiplied ARGB32, the format QPainter
// composites into directly. Pieces that later get per-pixel edits, such as CutCorner's, are
// converted to plain Format_ARGB32 first.
QImage Blank(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The strip is as wide as all frames added together and as high as the first one. For example,
// four 10 x 10 frames give a 40 x 10 strip with frames at x = 0, 10, 20 and 30. An empty list
// gives a 0 x 0 image.
QImage Strip(const QList<QImage>& frames) {
    int width = 0;
    for (const QImage& frame : frames) {
        width += frame.width();
    }
    QImage strip = Blank(width, frames.isEmpty() ? 0 : frames.front().height());
    QPainter painter(&strip);
    // Source mode copies each frame's pixels, alpha included, exactly as they are instead of
    // blending them over the strip's transparent fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    int x = 0;
    for (const QImage& frame : frames) {
        // A frame taller than the first is clipped at the bottom, and a shorter one leaves
        // transparent rows below it.
        painter.drawImage(x, 0, frame);
        x += frame.width();
    }
    return strip;
}

// The caption glyphs turn antialiasing back off inside their own save/restore, so calling this
// first does not soften them.
void Prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// The families are tried in the order listed, and the style hint picks a sans-serif face if
// neither is installed. A pixel size, not a point size, keeps the text the same size in the image
// whatever the screen's DPI.
QFont Font(int pixels, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void Box(QPainter& painter, const QRectF& outer, qreal radius, const QBrush& fill,
         const QColor& border) {
    // Insetting by half a pixel puts a 1-pixel pen's centre on pixel centres, so the stroke fills
    // exactly the outermost row and column. With an outer rect of 0,0,10,10 the path is
    // 0.5,0.5,9,9 and the left stroke covers 0..1. An invalid border colour draws the fill only.
    const QRectF r = outer.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(border.isValid() ? QPen(border, 1.0) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    if (radius <= 0) {
        painter.drawRect(r);
    } else {
        painter.drawRoundedRect(r, radius, radius);
    }
}

// The gradient runs from the rect's top edge to its bottom edge. Pixels outside that span take the
// nearest end colour, which is QGradient's default pad spread.
QBrush Vertical(const QRectF& rect, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return QBrush(gradient);
}

void Text(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
          const QColor& colour, int alignment) {
    // Font and pen stay set on the painter after this call, so later drawing uses them unless it
    // sets its own.
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, alignment, text);
}

// Only the radius x radius square in the chosen corner is touched. The loops work in top-left
// coordinates and mirror x and/or y for the other corners. Callers here pass Format_ARGB32 images
// so the colours are stored as written.
void CutCorner(QImage& image, Corner corner, int radius, const QColor& border) {
    const int w = image.width();
    const int h = image.height();
    const QRgb key = palette::kKey.rgb();
    for (int y = 0; y < radius && y < h; ++y) {
        for (int x = 0; x < radius && x < w; ++x) {
            // Distance of the pixel's centre from the arc's centre, in the top-left frame.
            const double dx = radius - (x + 0.5);
            const double dy = radius - (y + 0.5);
            const double d = std::sqrt(dx * dx + dy * dy);
            int px = x, py = y;
            if (corner == Corner::kTopRight || corner == Corner::kBottomRight) {
                px = w - 1 - x;
            }
            if (corner == Corner::kBottomLeft || corner == Corner::kBottomRight) {
                py = h - 1 - y;
            }
            // Pixels fall into bands by distance from the arc centre: beyond radius-0.15 they get
            // the key colour, down to radius-1.15 the border, down to radius-1.9 an even mix, and
            // closer ones are left alone. With radius 6, pixel (0,0) has d ~ 7.78 and becomes key,
            // (2,2) has d ~ 4.95 and becomes border, and (2,3) has d ~ 4.30 and is mixed.
            if (d > radius - 0.15) {
                image.setPixel(px, py, key);
            } else if (d > radius - 1.15) {
                image.setPixel(px, py, border.rgb());
            } else if (d > radius - 1.9) {
                const QColor inside = QColor::fromRgba(image.pixel(px, py));
                // The mix averages only red, green and blue, so the result is always opaque
                // whatever the pixel's alpha was.
                const QColor mixed((inside.red() + border.red()) / 2,
                                   (inside.green() + border.green()) / 2,
                                   (inside.blue() + border.blue()) / 2);
                image.setPixel(px, py, mixed.rgb());
            }
        }
    }
}

// The copy is the same size, in premultiplied ARGB32 on a transparent canvas. At opacity 0.5 an
// opaque pixel ends up with alpha of about 128.
QImage Faded(const QImage& image, qreal opacity) {
    QImage out = Blank(image.width(), image.height());
    QPainter painter(&out);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, image);
    return out;
}

}  // namespace art
