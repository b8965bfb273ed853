// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>

#include "skin/SkinColour.h"

// Draws text in box with the font and colour, centred vertically: the text is measured (one line
// per explicit line break), the spare height is halved with the odd pixel going above, and the
// text is drawn in the box's width with the format bits (SkinTextFormat) plus word ellipsis, so a
// line too long for the box ends in "...". Unless kNoPrefix is set, "&x" underlines x and "&&"
// shows one "&". The painter is left as it was.
void DrawTextCentred(QPainter& painter, const QString& text, const QFont& font, SkinColour colour,
                     const QRect& box, uint32_t format);

// The rectangle DrawTextCentred draws into: the box's width, the text's measured height.
QRect CentredTextRect(const QFont& font, const QString& text, const QRect& box);
