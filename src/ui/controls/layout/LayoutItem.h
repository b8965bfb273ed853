// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <cstdint>

#include "ui/controls/layout/LayoutFlags.h"

// Space kept around an item inside its cell (pixels).
struct LayoutMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A leaf of a layout tree: a fixed gap, a spring (with a weight) or the base of the window item
// and the box. Positions are in the client coordinates of the window that owns the tree.
class LayoutItem {
  public:
    LayoutItem() = default;
    // Size and minimum size both start as `size`; margins follow the margin flags and border.
    LayoutItem(QSize size, std::uint32_t flags, int weight = 0, int border = 0);
    virtual ~LayoutItem() = default;
    LayoutItem(const LayoutItem&) = delete;
    LayoutItem& operator=(const LayoutItem&) = delete;

    virtual QSize GetMinSize() const;
    // Number of children; -1 for an item that cannot hold any.
    virtual int GetCount() const { return -1; }
    // The child at index; an item that holds no children answers with itself.
    virtual LayoutItem* GetItem(int index);
    LayoutItem* ItemAt(int index) { return GetItem(index); }
    // Places the item in the cell at `position` of `size`; parent is the box laying it out, or
    // null for the root.
    virtual void Layout(QPoint position, QSize size, LayoutItem* parent);
    // A value passed down a tree to every visible item; plain items ignore it.
    virtual void Broadcast(qintptr value);

    // ORs flags in and recomputes the margins.
    void AddFlags(std::uint32_t flags);
    // Clears flags and recomputes the margins.
    void RemoveFlags(std::uint32_t flags);
    void SetHidden(bool hidden);
    void RecomputeMargins();

    std::uint32_t Flags() const { return flags_; }
    bool IsHidden() const { return (flags_ & kLayoutHidden) != 0; }
    QPoint Position() const { return {x_, y_}; }
    QSize Size() const { return {width_, height_}; }
    QRect Rect() const { return {x_, y_, width_, height_}; }
    QSize MinSize() const { return {minWidth_, minHeight_}; }
    void SetMinSize(QSize size) {
        minWidth_ = size.width();
        minHeight_ = size.height();
    }
    int Weight() const { return weight_; }
    void SetWeight(int weight) { weight_ = weight; }
    int Border() const { return border_; }
    // Changes the border and recomputes the margins.
    void SetBorder(int border);
    const LayoutMargins& Margins() const { return margins_; }

  protected:
    // x, y, width and height given by the last layout.
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    int minWidth_ = 0;
    int minHeight_ = 0;
    std::uint32_t flags_ = 0;
    // Share of the box's spare space along the box's axis; 0 = none.
    int weight_ = 0;
    int border_ = 0;
    LayoutMargins margins_;
};

// Truncates toward zero, saturating at the int range; NaN gives 0.
int TruncToInt(double value);
