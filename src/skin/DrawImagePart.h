// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

class QPainter;

// Draws the source part of image into destination (both left, top, width, height): stretched
// with nearest-neighbour sampling, or, with tile, repeated from the destination's top-left
// corner. Nothing is drawn into an empty destination. The painter is left as it was.
void DrawImagePart(QPainter& painter, const QImage& image, const QRect& destination,
                   const QRect& source, bool tile);

// Draws the source part of image into destination: by the nine-slice rule with the corner size
// when it is not 0 0 (corner.width() by corner.height()), otherwise stretched.
void DrawSkinImage(QPainter& painter, const QImage& image, const QRect& destination,
                   const QRect& source, const QSize& corner);
