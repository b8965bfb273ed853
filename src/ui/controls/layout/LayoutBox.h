// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include "ui/controls/layout/LayoutItem.h"

// Stacks its children horizontally (kLayoutHorizontal) or vertically, each at its minimum size
// plus its weighted share of the spare space. Owns its children.
class LayoutBox : public LayoutItem {
  public:
    LayoutBox() = default;
    LayoutBox(QSize size, std::uint32_t flags, int weight = 0, int border = 0)
        : LayoutItem(size, flags, weight, border) {}

    // Appends a child (the order of the list is the order along the axis) and returns it.
    template <typename Item>
    Item* Add(std::unique_ptr<Item> child) {
        Item* raw = child.get();
        children_.push_back(std::move(child));
        return raw;
    }

    bool IsHorizontal() const { return (flags_ & kLayoutHorizontal) != 0; }

    // Children's minimum sizes plus margins (hidden children included), at least the box's own.
    QSize GetMinSize() const override;
    int GetCount() const override { return static_cast<int>(children_.size()); }
    // Null when index is out of range.
    LayoutItem* GetItem(int index) override;
    void Layout(QPoint position, QSize size, LayoutItem* parent) override;
    void Broadcast(qintptr value) override;

  private:
    std::vector<std::unique_ptr<LayoutItem>> children_;
};
