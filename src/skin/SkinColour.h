// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <cstdint>

// A colour as a skin writes it: red in the low byte, then green, then blue, high byte 0.
using SkinColour = uint32_t;

// Magenta: the value of unset optional colours, and the key colour of window outlines.
constexpr SkinColour kSkinKeyColour = 0x00FF00FF;

constexpr SkinColour MakeSkinColour(int red, int green, int blue) {
    return SkinColour(red & 0xFF) | SkinColour(green & 0xFF) << 8 | SkinColour(blue & 0xFF) << 16;
}

// The opaque QColor of a skin colour.
inline QColor ToQColor(SkinColour colour) {
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

// The skin colour of a QColor (alpha dropped).
inline SkinColour FromQColor(const QColor& colour) {
    return MakeSkinColour(colour.red(), colour.green(), colour.blue());
}
