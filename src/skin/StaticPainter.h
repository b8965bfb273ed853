// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include "skin/SkinColour.h"
#include "skin/SkinLooks.h"

class QPainter;

// The colour of a skinned text: hover, then visited, then normal or disabled. An unset hover or
// visited colour (the key colour) leaves the next one in place.
SkinColour StaticTextColour(const StaticRecord& record, bool hovering, bool visited, bool enabled);

// Draws the text centred vertically in box with the record's font (else fallbackFont) and
// format, in colour. Nothing for an empty text.
void PaintStaticText(QPainter& painter, const StaticLook& look, const QRect& box,
                     const QString& text, SkinColour colour, const QFont& fallbackFont);
