// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>

#include <optional>

#include "ui/controls/SkinDialog.h"
#include "ui/photos/ThumbStripModel.h"

class QScrollBar;

// A horizontal strip of picture thumbnails (template 132, style 100014) with a button at each
// end and a scroll bar below. It keeps thumbnails and paths, draws them, scrolls and tracks one
// selected item; it never reads or deletes a picture file. What the user does goes to the
// notify window (the parent unless set) as sent messages: WM_SHOW_SELECTED (wParam = index)
// when an item is chosen, WM_DELETE_SELECTED (wParam = index) when the selected one is to be
// deleted (a result of 0 removes the item, anything else keeps it).
//
// A thumbnail can be dragged out to other programs: the file (text/uri-list) and its picture.
class CThumbStrip : public SkinDialog {
    Q_OBJECT

  public:
    explicit CThumbStrip(QWidget* parent);
    ~CThumbStrip() override;

    void SetNotifyWindow(QObject* window) { notify_ = window; }

    // Appends an item and repaints; the selection does not change.
    void Add(const QImage& thumbnail, const QString& path);
    // Puts items before index `at` (see ThumbStripModel::Insert) and repaints.
    void Insert(int at, const QList<ThumbStripModel::Item>& items);
    // Selects index (−1: nothing) and scrolls it into view; nothing is sent. Selecting −1 does
    // not repaint (the caller does).
    void Select(int index);
    // Empties the strip (the caller repaints).
    void Clear();
    // As the end buttons: previous and next item.
    void Previous();
    void Next();
    // As a click on the selected item's delete spot.
    void DeleteSelected();

    int Count() const { return model_.Count(); }
    int Selected() const { return model_.Selected(); }
    QString PathAt(int index) const { return model_.PathAt(index); }
    const ThumbStripModel& Model() const { return model_; }
    QScrollBar* ScrollBar() const;

  protected:
    bool OnInitDialog() override;
    void DrawFrame(QPainter& painter, const QSize& size) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void Step(ThumbStripModel::Step step);
    void RemoveAfterConfirmation(int index);
    qintptr Notify(int message, int index);
    void UpdateScrollBar();
    void RepaintNow();
    void StartDrag(int index);

    ThumbStripModel model_;
    QPointer<QObject> notify_;
    QImage selection_;
    // Where a press on an item began, for dragging it out.
    std::optional<QPoint> dragStart_;
    int dragIndex_ = -1;
};
