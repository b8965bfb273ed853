// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/photos/ThumbStripModel.h"

#include <algorithm>
#include <cmath>

// Linear search; with duplicate paths the first match wins.
int ThumbStripModel::IndexOf(const QString& path) const {
    for (int i = 0; i < Count(); ++i) {
        if (items_[i].path == path) {
            return i;
        }
    }
    return -1;
}

// The view and selection are left as they are.
void ThumbStripModel::Add(QImage thumbnail, QString path) {
    items_.append({std::move(thumbnail), std::move(path)});
}

void ThumbStripModel::Insert(int at, const QList<Item>& items) {
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        return;
    }
    // An out-of-range position is clamped: at 7 with 5 items inserts at 5.
    at = std::clamp(at, 0, Count());
    // A page count of 0 still counts the first visible item as in view.
    const bool selectionInView =
        selected_ >= firstVisible_ && selected_ < firstVisible_ + std::max(pageCount_, 1);
    // Shifting the view keeps the same items on screen: firstVisible 4, page 3, selected 5, two
    // inserted at 2 gives firstVisible 6 and selected 7, in the same cell.
    if ((selected_ >= at && selectionInView) || (at < firstVisible_)) {
        firstVisible_ += n;
    }
    if (selected_ >= at) {
        selected_ += n;
    }
    // Inserted one by one at increasing positions, so the batch keeps its order.
    for (int i = 0; i < n; ++i) {
        items_.insert(at + i, items[i]);
    }
}

void ThumbStripModel::Clear() {
    items_.clear();
}

int ThumbStripModel::Remove(int index) {
    // An out-of-range index removes nothing and returns the current selection.
    if (index < 0 || index >= Count()) {
        return selected_;
    }
    items_.removeAt(index);
    const int count = Count();
    // The view steps back at most one item per removal, and never before index 0.
    if (firstVisible_ + pageCount_ > count && firstVisible_ > 0) {
        --firstVisible_;
    }
    // With 3 items and item 2 selected, removing it leaves 2 items and selects 1; removing the
    // last item sets −1.
    if (selected_ >= count) {
        selected_ = count - 1;
    }
    return selected_;
}

bool ThumbStripModel::Select(int index) {
    if (index == selected_) {
        return false;
    }
    selected_ = index;
    // Clearing the selection returns false even though it changed.
    if (index < 0) {
        return false;
    }
    // Scrolls only as far as needed: page 5, firstVisible 0, selecting 7 sets firstVisible 3.
    if (index >= firstVisible_ + pageCount_) {
        firstVisible_ = index - pageCount_ + 1;
    } else if (index < firstVisible_) {
        firstVisible_ = index;
    }
    return true;
}

ThumbStripModel::Step ThumbStripModel::Previous() {
    if (IsEmpty()) {
        return Step::Nothing;
    }
    // From no selection, either direction selects item 0 without telling the owner.
    if (selected_ < 0) {
        Select(0);
        return Step::SelectedQuietly;
    }
    // At item 0 there is nothing before it, so Nothing is returned.
    if (selected_ > 0) {
        Select(selected_ - 1);
        return Step::SelectedAndShow;
    }
    return Step::Nothing;
}

ThumbStripModel::Step ThumbStripModel::Next() {
    if (IsEmpty()) {
        return Step::Nothing;
    }
    if (selected_ < 0) {
        Select(0);
        return Step::SelectedQuietly;
    }
    // At the last item there is nothing after it, so Nothing is returned.
    if (selected_ < Count() - 1) {
        Select(selected_ + 1);
        return Step::SelectedAndShow;
    }
    return Step::Nothing;
}

void ThumbStripModel::Resize(int clientWidth) {
    // Width minus both end buttons and 7 pixels, in whole cells: 600 gives (600 − 46 − 7) / 98 =
    // 5, and anything under 151 gives 0.
    pageCount_ = (clientWidth - 2 * kEndButtonWidth - 7) / kCellPitch;
    const int count = Count();
    // Pulls the view back so the last page is full: 10 items, page 5, firstVisible 7 becomes 5.
    if (count > pageCount_ && count < firstVisible_ + pageCount_) {
        firstVisible_ = count - pageCount_;
    }
    if (count <= pageCount_) {
        firstVisible_ = 0;
    }
}

// 8 items on a page of 5 give maximum 7, limit 3 and a visible bar; 5 items fit, so the bar hides
// at position 0.
ThumbStripModel::ScrollBar ThumbStripModel::ScrollBarState() const {
    const int last = Count() - 1;
    ScrollBar bar;
    bar.maximum = std::max(last, 0);
    bar.page = pageCount_;
    bar.position = last < pageCount_ ? 0 : firstVisible_;
    bar.visible = last >= pageCount_;
    return bar;
}

void ThumbStripModel::ScrollTo(int position) {
    // Only negative positions are cut here; the upper bound comes from the bar's range.
    firstVisible_ = std::max(position, 0);
}

ThumbStripModel::Press ThumbStripModel::HitTest(QPoint point) const {
    // Only x decides the cell; y is not checked.
    const int offset = point.x() - kClickOriginX;
    if (offset < 0 || IsEmpty()) {
        return {};
    }
    const int cell = offset / kCellPitch;
    const int index = firstVisible_ + cell;
    // The gap after each box is empty: x = 30 + 98 + 85 gives offset 183, cell 1, remainder 85 >
    // 80, so Nothing.
    if (index >= Count() || offset - kCellPitch * cell > kBoxWidth) {
        return {};
    }
    if (index != selected_) {
        return {Press::SelectAndShow, index};
    }
    if (DeleteSpot(cell).contains(point)) {
        return {Press::Delete, index};
    }
    return {Press::Show, index};
}

QRect ThumbStripModel::FrameRect(int cell) {
    return QRect(kFirstCellX + kCellPitch * cell, 0, kFrameWidth, kFrameHeight);
}

QRect ThumbStripModel::PictureRect(int cell, QSize picture) {
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0) {
        return QRect();
    }
    // The picture box sits 2 pixels inside the frame.
    const QPoint box = FrameRect(cell).topLeft() + QPoint(2, 2);
    // Pictures that fit are drawn at their own size, never enlarged.
    if (w <= kBoxWidth && h <= kBoxHeight) {
        return QRect(box, picture);
    }
    int scaledW = kBoxWidth;
    int scaledH = kBoxHeight;
    // Wider than the box's 4:3: the width fills it.
    if (static_cast<long long>(w) * kBoxHeight > static_cast<long long>(h) * kBoxWidth) {
        scaledH = std::max(1, static_cast<int>(static_cast<long long>(kBoxWidth) * h / w));
    } else {
        // Held to at least 1 pixel, so a very thin picture is still drawn.
        scaledW = std::max(1, static_cast<int>(static_cast<long long>(kBoxHeight) * w / h));
    }
    return QRect(box.x() + (kBoxWidth - scaledW) / 2, box.y() + (kBoxHeight - scaledH) / 2, scaledW,
                 scaledH);
}

QRect ThumbStripModel::DeleteSpot(int cell) {
    // Cell 0 gives a spot at (90, 42), 20 pixels square.
    const int left = kCellPitch * cell + kBoxWidth + 10;
    const int top = kBoxHeight - 18;
    return QRect(left, top, kDeleteSpotSize, kDeleteSpotSize);
}

QRect ThumbStripModel::ItemsClip(QSize client) {
    // A client 600 wide gives a clip from x = 28 to 563.
    return QRect(kFirstCellX, 0, client.width() - 64, client.height());
}

int ThumbStripModel::DrawnCount() const {
    // 10 items with firstVisible 7 and page 5 draw 3; a firstVisible past the end draws none.
    const int left = Count() - firstVisible_;
    return std::clamp(left, 0, std::max(pageCount_, 0) + 1);
}
