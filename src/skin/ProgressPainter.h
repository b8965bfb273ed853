// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include "skin/SkinLooks.h"

class QPainter;

// How much of a bar width pixels wide the step picture fills at fraction (0 to 1) of its range:
// the part inside the record's margins, truncated.
int ProgressFilledWidth(const ProgressRecord& record, int barWidth, double fraction);

// The frame picture over the whole bar (nine-slice with the record's corner size, else
// stretched), then, when filledWidth is above 0, the step picture from the left margin, tiled
// or stretched as the record says.
void PaintProgressBar(QPainter& painter, const ProgressLook& look, const QRect& bar,
                      int filledWidth);
