// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/FormatByteSize.h"

#include <iterator>

namespace {

const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB"};

}  // namespace

QString FormatByteSize(std::uint64_t bytes) {
    if (bytes < 1024) {
        return QStringLiteral("%1 字节").arg(bytes);
    }
    // Hundredths of the unit, cut: integer arithmetic, so no boundary is lost to rounding.
    int unit = 0;
    std::uint64_t divisor = 1024;
    while (unit + 1 < static_cast<int>(std::size(kUnits)) && bytes / divisor >= 1000) {
        divisor *= 1024;
        ++unit;
    }
    // The remainder times 100 stays below 2^57 for the largest unit.
    const std::uint64_t value = bytes / divisor * 100 + bytes % divisor * 100 / divisor;
    QString number;
    if (value < 1000) {  // under 10 units: two decimals
        number = QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
    } else if (value < 10000) {  // under 100: one decimal
        number = QStringLiteral("%1.%2").arg(value / 100).arg(value % 100 / 10);
    } else {
        number = QString::number(value / 100);
    }
    return number + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}
