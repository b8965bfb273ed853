// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// Dialog units are a quarter of the dialog font's average character width horizontally and an
// eighth of its height vertically. The templates' font (9 points, CJK) has base units 6 × 12.
constexpr int kDialogBaseUnitX = 6;
constexpr int kDialogBaseUnitY = 12;

// a × b / c rounded to the nearest integer, halves away from zero, with a 64-bit intermediate;
// -1 when c is 0.
int MulDiv(int a, int b, int c);

int DialogUnitsToPixelsX(int dialogUnits);
int DialogUnitsToPixelsY(int dialogUnits);
// Each of x, y, width and height is converted on its own, as the templates are read.
QRect DialogUnitsToPixels(const QRect& dialogUnits);
