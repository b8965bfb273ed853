// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/StaticPainter.h"

#include "skin/DrawTextCentred.h"

// Hovering is checked first, even on a disabled control. Example: hovering and visited with no
// hover colour set gives the visited colour. The enabled flag matters only when neither hover nor
// visited yields a colour.
SkinColour StaticTextColour(const StaticRecord& record, bool hovering, bool visited, bool enabled) {
    if (hovering && record.hoverColor != kSkinKeyColour) {
        return record.hoverColor;
    }
    if (visited && record.visitedColor != kSkinKeyColour) {
        return record.visitedColor;
    }
    return enabled ? record.normalColor : record.disableColor;
}

// The record's font is used when it has one; otherwise the caller's font is used, so a Static with
// no Font draws in the window's font.
void PaintStaticText(QPainter& painter, const StaticLook& look, const QRect& box,
                     const QString& text, SkinColour colour, const QFont& fallbackFont) {
    if (text.isEmpty()) {
        return;
    }
    DrawTextCentred(painter, text, look.font.value_or(fallbackFont), colour, box,
                    look.record.format);
}
