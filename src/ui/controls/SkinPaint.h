#pragma once

#include <QImage>
#include <QRect>

#include "skin/StyleGeometry.h"

class QPainter;
class QWidget;

// Draws the source part of a skin image into destination: by the nine-slice rule with the
// corner size when it is not 0 0, otherwise stretched.
void PaintSkinImage(QPainter& painter, const QImage& image, const QRect& destination,
                    const QRect& source, const StylePair& corner);

// Starts a control's picture: the control's background colour, then its parent's picture behind
// it when the parent paints through a back buffer.
void PaintParentBackground(QPainter& painter, const QWidget* control);
