// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

// Small drawing helpers shared by the artwork.
namespace art {

// A transparent picture to paint on (premultiplied while painting; saved as plain ARGB).
QImage Blank(int width, int height, const QColor& fill = Qt::transparent);
// Frames side by side, left to right, all as high as the first.
QImage Strip(const QList<QImage>& frames);
// A painter with antialiasing on.
void Prepare(QPainter& painter);
// The interface face at a pixel size.
QFont Font(int pixels, bool bold = false);
// A rounded box whose 1-pixel border sits exactly on the pixel grid.
void Box(QPainter& painter, const QRectF& outer, qreal radius, const QBrush& fill,
         const QColor& border);
// A vertical gradient brush across rect.
QBrush Vertical(const QRectF& rect, const QColor& top, const QColor& bottom);
// Text in rect with the given alignment, in colour.
void Text(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
          const QColor& colour, int alignment = Qt::AlignCenter);

// Which corner a window-outline piece is.
enum class Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
// Cuts a rounded window corner into a piece: pixels outside the arc become exactly the key
// colour (so the window's outline can be cut from them), pixels on the arc the border colour.
void CutCorner(QImage& image, Corner corner, int radius, const QColor& border);

// A copy with the given opacity applied to every pixel.
QImage Faded(const QImage& image, qreal opacity);

}  // namespace art
