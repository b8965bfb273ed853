// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/layout/WindowItem.h"

// Rect() is read after the base Layout call, so the window gets the cell just computed there.
void WindowItem::Layout(QPoint position, QSize size, LayoutItem* parent) {
    LayoutItem::Layout(position, size, parent);
    if (moveWindow_) {
        moveWindow_(Rect());
    }
}
