// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <functional>

#include "ui/controls/layout/LayoutItem.h"

// A layout item that moves one window after placing itself. The engine knows nothing of
// widgets: the window is reached through the function that moves it (the window is not owned).
class WindowItem : public LayoutItem {
  public:
    using MoveWindow = std::function<void(const QRect&)>;

    WindowItem(MoveWindow moveWindow, QSize size, std::uint32_t flags, int weight = 0,
               int border = 0)
        : LayoutItem(size, flags, weight, border), moveWindow_(std::move(moveWindow)) {}

    // Places itself as a plain item, then moves its window to the result, in every case: a
    // hidden item laid out directly still moves its window to exactly the cell.
    void Layout(QPoint position, QSize size, LayoutItem* parent) override;

  private:
    MoveWindow moveWindow_;
};
