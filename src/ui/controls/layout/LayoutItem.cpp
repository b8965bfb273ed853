// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/layout/LayoutItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Clamping before the cast matters because converting an out-of-range double to int is undefined.
// Examples: 1e12 gives INT_MAX and -2.7 gives -2.
int TruncToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), kMin, kMax));
}

// The members are initialised in declaration order, so flags_ and border_ are set before
// RecomputeMargins reads them.
LayoutItem::LayoutItem(QSize size, std::uint32_t flags, int weight, int border)
    : width_(size.width()),
      height_(size.height()),
      minWidth_(size.width()),
      minHeight_(size.height()),
      flags_(flags),
      weight_(weight),
      border_(border) {
    RecomputeMargins();
}

QSize LayoutItem::GetMinSize() const {
    return {minWidth_, minHeight_};
}

// A leaf answers with itself whatever the index.
LayoutItem* LayoutItem::GetItem(int) {
    return this;
}

void LayoutItem::Layout(QPoint position, QSize size, LayoutItem*) {
    x_ = position.x();
    y_ = position.y();
    width_ = size.width();
    height_ = size.height();
    // Hidden and fill items keep the whole cell recorded above.
    if (flags_ & (kLayoutHidden | kLayoutFill)) {
        return;
    }

    // Other items take their minimum size, never the cell's size; they are only positioned within
    // the cell.
    const QSize min = GetMinSize();
    int width = min.width();
    int height = min.height();
    if ((flags_ & kLayoutKeepAspect) &&
        (min.width() > size.width() || min.height() > size.height())) {
        const double cellRatio = double(size.width()) / double(size.height());
        const double minRatio = double(min.width()) / double(min.height());
        // Example: minimum 200×100 in a 100×100 cell. The cell ratio 1 is below 2, so width = 100
        // and height = 100 × 100 / 200 = 50.
        if (cellRatio < minRatio) {
            width = size.width();
            height = TruncToInt(double(min.height()) * size.width() / min.width());
        } else {
            height = size.height();
            width = TruncToInt(double(min.width()) * size.height() / min.height());
        }
        // Scaling never leaves a side below one pixel.
        width = std::max(width, 1);
        height = std::max(height, 1);
    }

    // With no alignment flag the item stays at the cell's top-left. Right or bottom alignment
    // gives a position before the cell when the item is larger than it.
    if (flags_ & kLayoutAlignLeft) {
        x_ = position.x();
    } else if (flags_ & kLayoutAlignRight) {
        x_ = position.x() + size.width() - width;
    }
    if (flags_ & kLayoutAlignTop) {
        y_ = position.y();
    } else if (flags_ & kLayoutAlignBottom) {
        y_ = position.y() + size.height() - height;
    }
    // Centring comes last, so it wins over an alignment given with it.
    if (flags_ & kLayoutCentre) {
        // Integer division: a 101-wide cell and a 50-wide item give an offset of 25.
        x_ = position.x() + (size.width() - width) / 2;
        y_ = position.y() + (size.height() - height) / 2;
    } else {
        if (flags_ & kLayoutCentreH) {
            x_ = position.x() + (size.width() - width) / 2;
        }
        if (flags_ & kLayoutCentreV) {
            y_ = position.y() + (size.height() - height) / 2;
        }
    }
    width_ = width;
    height_ = height;
}

void LayoutItem::Broadcast(qintptr) {}

void LayoutItem::AddFlags(std::uint32_t flags) {
    flags_ |= flags;
    RecomputeMargins();
}

void LayoutItem::RemoveFlags(std::uint32_t flags) {
    flags_ &= ~flags;
    RecomputeMargins();
}

void LayoutItem::SetHidden(bool hidden) {
    if (hidden) {
        flags_ |= kLayoutHidden;
    } else {
        // Hidden is not a margin flag, so the margins are left as they are.
        flags_ &= ~std::uint32_t(kLayoutHidden);
    }
}

void LayoutItem::SetBorder(int border) {
    border_ = border;
    RecomputeMargins();
}

void LayoutItem::RecomputeMargins() {
    // kLayoutMarginAll overrides the single-side flags.
    if (flags_ & kLayoutMarginAll) {
        margins_ = {border_, border_, border_, border_};
        return;
    }
    margins_.left = (flags_ & kLayoutMarginLeft) ? border_ : 0;
    margins_.top = (flags_ & kLayoutMarginTop) ? border_ : 0;
    margins_.right = (flags_ & kLayoutMarginRight) ? border_ : 0;
    margins_.bottom = (flags_ & kLayoutMarginBottom) ? border_ : 0;
}
