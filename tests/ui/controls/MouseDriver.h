// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

// Real mouse input through the window system, as a user's mouse would deliver it: events go to
// the top-level window and Qt routes them to the widget under the pointer, with enter and leave.
namespace mouse {

inline QWindow* WindowOf(QWidget* widget) {
    return widget->window()->windowHandle();
}

inline QPoint InWindow(QWidget* widget, QPoint pos) {
    return widget->mapTo(widget->window(), pos);
}

inline void Move(QWidget* widget, QPoint pos) {
    QTest::mouseMove(WindowOf(widget), InWindow(widget, pos));
}
inline void Press(QWidget* widget, QPoint pos) {
    QTest::mousePress(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, pos));
}
inline void Release(QWidget* widget, QPoint pos) {
    QTest::mouseRelease(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, pos));
}
inline void Click(QWidget* widget, QPoint pos) {
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, pos));
}
inline void DoubleClick(QWidget* widget, QPoint pos) {
    QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, pos));
}
// Moves the pointer onto a bare spot of the window, off every control.
inline void Away(QWidget* widget) {
    QWidget* top = widget->window();
    if (top->windowHandle() == nullptr || !top->isVisible()) {
        return;
    }
    for (int y = top->height() - 1; y >= 0; y -= 3) {
        for (int x = top->width() - 1; x >= 0; x -= 3) {
            if (top->childAt(x, y) == nullptr) {
                QTest::mouseMove(top->windowHandle(), QPoint(x, y));
                return;
            }
        }
    }
}

}  // namespace mouse
