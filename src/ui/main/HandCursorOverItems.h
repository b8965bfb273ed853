#pragma once

#include <QObject>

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
};
