// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

// The thumbnail strip apart from its widget: the items (thumbnail and full path), which item is
// selected, which is drawn first, how many fit, where each is drawn and what a click means.
// Client pixels: cell k (counted from FirstVisible) starts at x = 28 + 98·k; its frame is
// 83 × 63 at y = 0 and its picture box 80 × 60 at (x + 2, 2).
class ThumbStripModel {
  public:
    static constexpr int kFirstCellX = 28;
    static constexpr int kCellPitch = 98;
    static constexpr int kBoxWidth = 80;
    static constexpr int kBoxHeight = 60;
    static constexpr int kFrameWidth = kBoxWidth + 3;
    static constexpr int kFrameHeight = kBoxHeight + 3;
    static constexpr int kEndButtonWidth = 23;
    // Clicks count from here (two pixels into the first frame).
    static constexpr int kClickOriginX = 30;
    // The selected item's delete spot: the bottom-right 20 × 20 corner of its frame.
    static constexpr int kDeleteSpotSize = 20;

    struct Item {
        QImage thumbnail;
        QString path;
    };

    // What a left-button press at a client point asks for.
    struct Press {
        enum Kind {
            Nothing,
            SelectAndShow,  // another item: it becomes selected, then shown
            Show,           // the selected item, away from its delete spot: shown again
            Delete,         // the selected item's delete spot
        };
        Kind kind = Nothing;
        int index = -1;
    };

    // What the end buttons (and the arrow keys) did.
    enum class Step {
        Nothing,
        SelectedQuietly,  // nothing was selected: item 0 now is, the owner is not told
        SelectedAndShow,  // the neighbour is selected: the owner shows it
    };

    // The strip's scroll bar in the terms of a range 0..maximum with a page: the bar shows only
    // while the items do not all fit.
    struct ScrollBar {
        int maximum = 0;
        int page = 0;
        int position = 0;
        bool visible = false;
        // The largest position the bar can take (maximum − page + 1, at least 0).
        int Limit() const { return maximum - page + 1 > 0 ? maximum - page + 1 : 0; }
    };

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.isEmpty(); }
    const QString& PathAt(int index) const { return items_.at(index).path; }
    const QImage& ThumbnailAt(int index) const { return items_.at(index).thumbnail; }
    // The item holding path, or −1.
    int IndexOf(const QString& path) const;

    int Selected() const { return selected_; }
    int FirstVisible() const { return firstVisible_; }
    int PageCount() const { return pageCount_; }

    // Appends an item; the selection does not change.
    void Add(QImage thumbnail, QString path);
    // Puts items before index `at` (items arriving while others were added at the end). The
    // selected item stays selected, and stays in view when it was; the items in view stay in
    // view when the new ones go before them.
    void Insert(int at, const QList<Item>& items);
    // Empties the strip; FirstVisible and Selected keep their values.
    void Clear();
    // Removes the item after its deletion was confirmed. The view steps back when it would show
    // space at its end, the selection moves to the new last item when it was the last one. The
    // item the owner is to show now, or −1 (the strip became empty).
    int Remove(int index);

    // Selects index (−1: nothing) and scrolls it into view. False when nothing changed (index
    // was already selected, or −1 was set: the caller repaints then).
    bool Select(int index);
    // Makes index selected without scrolling (a click on a drawn item).
    void SetSelected(int index) { selected_ = index; }
    Step Previous();
    Step Next();

    // The client width changed: how many whole items fit, and where the view starts.
    void Resize(int clientWidth);
    ScrollBar ScrollBarState() const;
    // The scroll bar moved to position.
    void ScrollTo(int position);

    // What a press at point asks for.
    Press HitTest(QPoint point) const;
    // The frame of the item drawn in cell k (k counted from FirstVisible).
    static QRect FrameRect(int cell);
    // Where the item's picture is drawn in cell k: its own size when it fits the box, else
    // scaled to fit, proportions kept; centred in the box.
    static QRect PictureRect(int cell, QSize picture);
    // The delete spot of the item in cell k.
    static QRect DeleteSpot(int cell);
    // The clip the items are drawn in, for a client area of that size.
    static QRect ItemsClip(QSize client);
    // The items drawn (at most PageCount + 1, the last one possibly cut off): first index and
    // count.
    int DrawnCount() const;

  private:
    QList<Item> items_;
    int firstVisible_ = 0;
    int selected_ = -1;
    int pageCount_ = 0;
};
