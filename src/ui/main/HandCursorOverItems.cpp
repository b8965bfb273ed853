// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/HandCursorOverItems.h"

#include <QAbstractItemView>
#include <QMouseEvent>

HandCursorOverItems::HandCursorOverItems(QAbstractItemView* view)
    : QObject(view), view_(view), viewport_(view->viewport()) {
    // Mouse tracking makes the viewport get MouseMove events with no button held.
    viewport_->setMouseTracking(true);
    viewport_->installEventFilter(this);
}

bool HandCursorOverItems::eventFilter(QObject* watched, QEvent* event) {
    // The QPointer turns null once the viewport is destroyed, and events from any other object are
    // ignored.
    if (viewport_ == nullptr || watched != viewport_.data()) {
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Event positions are in viewport coordinates, the ones indexAt expects.
        if (view_->indexAt(pos).isValid()) {
            viewport_->setCursor(Qt::PointingHandCursor);
        } else {
            viewport_->unsetCursor();
        }
    } else if (event->type() == QEvent::Leave) {
        // Leaving the viewport always restores the arrow, even when the last move was over an
        // item.
        viewport_->unsetCursor();
    }
    // Always false: the view still gets every event.
    return false;
}
