// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// The tile's gradient runs from kTileTop at the top edge (y 0) to kTileBottom at the bottom edge
// (y 16).
const QColor kTileTop(0x4A, 0xA4, 0xEC);
const QColor kTileBottom(0x1D, 0x76, 0xC2);
const QColor kLens(0x2B, 0x8F, 0xE0);
const QColor kLensDeep(0x14, 0x4F, 0x86);
const QColor kBody(0xFF, 0xFF, 0xFF);
const QColor kFlash(0xFF, 0xC8, 0x3D);

}  // namespace

// The image is sizePx square and transparent wherever the rounded tile does not reach. It is
// painted in premultiplied ARGB and then converted to plain ARGB32 before it is returned.
QImage DrawAppIcon(int sizePx) {
    QImage icon(sizePx, sizePx, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // Design units: the tile is 16 × 16.
    p.scale(sizePx / 16.0, sizePx / 16.0);
    // Below 32 px, the flash, the glass gradient and the highlight are left out. At 16 px one
    // design unit is one pixel, so the flash would be only 1.5 × 0.9 px.
    const bool detailed = sizePx >= 32;

    QLinearGradient tile(0, 0, 0, 16);
    tile.setColorAt(0, kTileTop);
    tile.setColorAt(1, kTileBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    // The rectangle spans 0.5 to 15.5 units, which leaves a half-unit margin on every side of the
    // tile.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3.5, 3.5);

    // Camera body and viewfinder hump.
    p.setBrush(kBody);
    p.drawRoundedRect(QRectF(2.5, 5, 11, 7.75), 1.5, 1.5);
    p.drawRoundedRect(QRectF(5.75, 3.4, 4.5, 2.2), 0.6, 0.6);
    if (detailed) {
        p.setBrush(kFlash);
        p.drawRoundedRect(QRectF(11.0, 6.0, 1.5, 0.9), 0.3, 0.3);
    }

    // Lens: a ring, the glass and its highlight.
    const QPointF centre(8, 8.9);
    p.setBrush(kLens);
    p.drawEllipse(centre, 2.7, 2.7);
    if (detailed) {
        // The focal point sits up and to the left of the centre, so the glass is lightest there
        // (kLens) and deepens to kLensDeep at radius 1.9.
        QRadialGradient glass(centre, 1.9, centre + QPointF(-0.6, -0.6));
        glass.setColorAt(0, kLens);
        glass.setColorAt(1, kLensDeep);
        // A white disc of radius 2.05 is covered by the glass of radius 1.75, which leaves a thin
        // white ring between the blue lens ring and the glass.
        p.setBrush(kBody);
        p.drawEllipse(centre, 2.05, 2.05);
        p.setBrush(glass);
        p.drawEllipse(centre, 1.75, 1.75);
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawEllipse(centre + QPointF(-0.65, -0.65), 0.5, 0.5);
    } else {
        // At small sizes a plain white dot takes the place of the glass.
        p.setBrush(kBody);
        p.drawEllipse(centre, 1.1, 1.1);
    }
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}
