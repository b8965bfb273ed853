// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Flags of a layout item; one word serves plain items, boxes and window items alike.
enum LayoutFlag : std::uint32_t {
    // The item takes exactly the cell it is given: no sizing, no alignment.
    kLayoutFill = 0x1,
    // When the minimum size does not fit the cell, scale it down keeping its aspect ratio.
    kLayoutKeepAspect = 0x2,
    kLayoutAlignLeft = 0x4,
    kLayoutAlignRight = 0x8,
    kLayoutAlignTop = 0x10,
    kLayoutAlignBottom = 0x20,
    kLayoutCentreH = 0x40,
    kLayoutCentreV = 0x80,
    kLayoutCentre = 0x100,
    // Margins switched on by these flags are as wide as the item's border.
    kLayoutMarginLeft = 0x200,
    kLayoutMarginRight = 0x400,
    kLayoutMarginTop = 0x800,
    kLayoutMarginBottom = 0x1000,
    kLayoutMarginAll = 0x2000,
    // A box stacks vertically unless it is horizontal.
    kLayoutVertical = 0x4000,
    kLayoutHorizontal = 0x8000,
    // Not placed and given no share of spare space (but still counted in its box's minimum).
    kLayoutHidden = 0x10000,
};
