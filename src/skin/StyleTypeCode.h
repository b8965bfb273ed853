// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The type of a style record; a lookup names the type it expects.
enum class StyleTypeCode : int {
    kBase = 0,
    kRaw = 1,
    kImage = 2,
    kCursor = 3,
    kColor = 4,
    kFont = 5,
    kText = 6,
    kDialog = 7,
    kButton = 8,
    kStatic = 9,
    kProgress = 10,
    kSlider = 11,
    kScrollBar = 12,
    kStretchBar = 13,
    kImageList = 14,
};
