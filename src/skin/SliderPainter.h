// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <cstdint>

#include "skin/SkinLooks.h"

class QPainter;

int SliderThumbFrameWidth(const SliderLook& look);
// The thumb's frame for a state (a SkinStateBit) in the thumb picture.
QRect SliderThumbSource(const SliderLook& look, std::uint32_t thumbState);

// Draws a slider within bounds from the channel and thumb rectangles its track bar reports: the
// channel picture along the channel across the whole bounds, then the thumb's frame for the
// state into the thumb rectangle cut at the bounds' far edge. Each is nine-sliced with its
// corner size from the record, else stretched.
void PaintSlider(QPainter& painter, const SliderLook& look, const QRect& bounds,
                 const QRect& channel, const QRect& thumb, Qt::Orientation orientation,
                 std::uint32_t thumbState);
