// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/WidgetItem.h"

#include <QPointer>
#include <QWidget>

std::unique_ptr<WindowItem> MakeWidgetItem(QWidget* widget, QSize minSize, std::uint32_t flags,
                                           int weight, int border) {
    // The QPointer turns null when the widget is deleted, so a later layout through this item does
    // nothing.
    QPointer<QWidget> target(widget);
    return std::make_unique<WindowItem>(
        [target](const QRect& rect) {
            if (target) {
                target->setGeometry(rect);
            }
        },
        minSize, flags, weight, border);
}
