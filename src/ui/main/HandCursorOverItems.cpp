#include "ui/main/HandCursorOverItems.h"

#include <QAbstractItemView>
#include <QMouseEvent>

HandCursorOverItems::HandCursorOverItems(QAbstractItemView* view) : QObject(view), view_(view) {
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
}

bool HandCursorOverItems::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (view_->indexAt(pos).isValid()) {
            view_->viewport()->setCursor(Qt::PointingHandCursor);
        } else {
            view_->viewport()->unsetCursor();
        }
    } else if (watched == view_->viewport() && event->type() == QEvent::Leave) {
        view_->viewport()->unsetCursor();
    }
    return QObject::eventFilter(watched, event);
}
