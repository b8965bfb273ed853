// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

// Two numbers as a skin writes them, in their order. What they mean (a corner size, a point, a
// margin) belongs to the field that holds them.
struct StylePair {
    int32_t first = 0;
    int32_t second = 0;

    bool IsZero() const { return first == 0 && second == 0; }
    QSize AsSize() const { return QSize(first, second); }
    QPoint AsPoint() const { return QPoint(first, second); }
    friend bool operator==(const StylePair&, const StylePair&) = default;
};

// Four numbers as a skin writes them, in their order. Read them with the accessor that matches
// the field's meaning.
struct StyleRect {
    int32_t values[4] = {0, 0, 0, 0};

    // left, top, width, height
    QRect AsRect() const { return QRect(values[0], values[1], values[2], values[3]); }
    // left, top, right, bottom insets
    QMargins AsMargins() const { return QMargins(values[0], values[1], values[2], values[3]); }
    friend bool operator==(const StyleRect&, const StyleRect&) = default;
};
