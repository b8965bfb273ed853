// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/layout/LayoutBox.h"

#include <algorithm>

// Example: a horizontal box with children 20×10 (left margin 2) and 30×15 needs 22 + 30 = 52 wide
// and max(10, 15) = 15 high.
QSize LayoutBox::GetMinSize() const {
    int totalWidth = 0;
    int totalHeight = 0;
    for (const auto& child : children_) {
        const QSize min = child->GetMinSize();
        const LayoutMargins& m = child->Margins();
        const int w = min.width() + m.left + m.right;
        const int h = min.height() + m.top + m.bottom;
        if (IsHorizontal()) {
            totalWidth += w;
            totalHeight = std::max(totalHeight, h);
        } else {
            totalWidth = std::max(totalWidth, w);
            totalHeight += h;
        }
    }
    return {std::max(totalWidth, minWidth_), std::max(totalHeight, minHeight_)};
}

LayoutItem* LayoutBox::GetItem(int index) {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)].get();
}

// The box's own cell is recorded first. The box fills it whole, with no alignment.
void LayoutBox::Layout(QPoint position, QSize size, LayoutItem*) {
    x_ = position.x();
    y_ = position.y();
    width_ = size.width();
    height_ = size.height();

    // Spare space may be negative: the weighted children then shrink by their shares.
    const QSize min = GetMinSize();
    // Spare space is measured against a minimum that includes hidden children, so their minimum
    // size is left unused.
    const int spareWidth = size.width() - min.width();
    const int spareHeight = size.height() - min.height();
    // Only visible children share the spare space.
    int totalWeight = 0;
    for (const auto& child : children_) {
        if (!child->IsHidden()) {
            totalWeight += child->Weight();
        }
    }

    QPoint cursor = position;
    for (const auto& child : children_) {
        if (child->IsHidden()) {
            continue;
        }
        const LayoutMargins& m = child->Margins();
        const QSize childMin = child->GetMinSize();
        // The margins lie inside the cell, and the cursor moves past the right or bottom margin.
        const QPoint cell = cursor + QPoint(m.left, m.top);
        QSize cellSize;
        if (IsHorizontal()) {
            int width = childMin.width();
            if (child->Weight() != 0 && spareWidth != 0 && totalWeight != 0) {
                // Example: spare 100 and visible weights 1 and 2 give +33 and +66. Truncation
                // leaves 1 pixel unassigned at the end. With spare -10 and weights 1 and 1, each
                // child shrinks by 5.
                width += TruncToInt(double(child->Weight()) / totalWeight * spareWidth);
            }
            // Across the axis every child gets the box's full extent, minus its own margins.
            cellSize = {width, size.height() - m.top - m.bottom};
            cursor.setX(cell.x() + width + m.right);
        } else {
            int height = childMin.height();
            if (child->Weight() != 0 && spareHeight != 0 && totalWeight != 0) {
                height += TruncToInt(double(child->Weight()) / totalWeight * spareHeight);
            }
            cellSize = {size.width() - m.left - m.right, height};
            cursor.setY(cell.y() + height + m.bottom);
        }
        // Children that are boxes recurse with their own cell.
        child->Layout(cell, cellSize, this);
    }
}

void LayoutBox::Broadcast(qintptr value) {
    for (const auto& child : children_) {
        if (!child->IsHidden()) {
            // Boxes pass it on to their children, so it reaches every visible item in the tree.
            child->Broadcast(value);
        }
    }
}
