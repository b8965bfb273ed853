// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/DialogUnits.h"

#include <cstdint>
#include <limits>

// The product is formed in 64 bits so it cannot overflow int, and a negative divisor is moved into
// the numerator's sign; half the divisor is added to the magnitude to round, so 30 / 4 gives
// (30+2)/4 = 8 and -30 / 4 gives -8.
int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t divisor = c < 0 ? -std::int64_t(c) : std::int64_t(c);
    const std::int64_t numerator = c < 0 ? -product : product;
    const std::int64_t half = divisor / 2;
    const std::int64_t result =
        numerator >= 0 ? (numerator + half) / divisor : -((-numerator + half) / divisor);
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) {
        return -1;
    }
    return static_cast<int>(result);
}

// Horizontal: units × 6 / 4; for example, 10 units are 15 pixels.
int DialogUnitsToPixelsX(int dialogUnits) {
    return MulDiv(dialogUnits, kDialogBaseUnitX, 4);
}

// Vertical: units × 12 / 8; for example, 7 units are 10.5, rounded to 11 pixels.
int DialogUnitsToPixelsY(int dialogUnits) {
    return MulDiv(dialogUnits, kDialogBaseUnitY, 8);
}

// Because width is rounded apart from x, the right edge can differ from converting x+width; for
// example, x=1 and width=1 give 2 and 2 pixels, ending at 4, while 2 units alone give 3.
QRect DialogUnitsToPixels(const QRect& dialogUnits) {
    return QRect(DialogUnitsToPixelsX(dialogUnits.x()), DialogUnitsToPixelsY(dialogUnits.y()),
                 DialogUnitsToPixelsX(dialogUnits.width()),
                 DialogUnitsToPixelsY(dialogUnits.height()));
}
