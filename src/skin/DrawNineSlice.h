// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

// Draws the source part of image into dest keeping the four corners (each corner.width() by
// corner.height()) at their own size; the edges stretch along one direction and the centre in
// both. Pieces are drawn nearest-neighbour; the painter's hints are left as they were. Pieces
// that come out empty or negative (a destination smaller than two corners) are skipped.
void DrawNineSlice(QPainter& painter, const QImage& image, const QRect& source, const QSize& corner,
                   const QRect& dest);
