// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QAbstractItemView;

// Shows the hand cursor while the mouse is over an item of a list (its icon or its label), the
// arrow elsewhere. Owned by the list.
class HandCursorOverItems : public QObject {
  public:
    explicit HandCursorOverItems(QAbstractItemView* view);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractItemView* view_;
    // Kept apart from the view: while the view is torn down its viewport still gets events.
    QPointer<QWidget> viewport_;
};
