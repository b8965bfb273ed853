// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/FrameDrag.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "platform/Metrics.h"

FrameDrag::FrameDrag(QWidget& window) : window_(window) {}

// A client-area press also drops any drag left from an earlier press. The start geometry is taken
// now, so every later move is measured against the window as it was at the press.
bool FrameDrag::Press(FrameHitZone zone, const QPoint& globalPos) {
    if (zone == FrameHitZone::kHitClient) {
        drag_.reset();
        return false;
    }
    Drag drag;
    drag.zone = zone;
    drag.pressGlobal = globalPos;
    drag.startGeometry = window_.geometry();
    drag_ = drag;
    return true;
}

bool FrameDrag::Move(const QPoint& globalPos, bool leftButtonHeld) {
    if (!drag_) {
        return false;
    }
    // The button is already up, so the release was missed. The drag ends here, but true still
    // tells the caller that the move belonged to it.
    if (!leftButtonHeld) {
        drag_.reset();
        return true;
    }
    // Only the first held move decides who moves the window. If the window system accepts the move
    // or resize, this object drops the drag; otherwise this move and every later one go through
    // Follow.
    if (!drag_->started) {
        drag_->started = true;
        QWindow* window = window_.isWindow() ? window_.windowHandle() : nullptr;
        const bool bySystem =
            window != nullptr && (drag_->zone == FrameHitZone::kHitCaption
                                      ? window->startSystemMove()
                                      : window->startSystemResize(EdgesOf(drag_->zone)));
        if (bySystem) {
            drag_.reset();
            return true;
        }
    }
    Follow(globalPos);
    return true;
}

bool FrameDrag::Release() {
    const bool active = drag_.has_value();
    drag_.reset();
    return active;
}

void FrameDrag::Follow(const QPoint& globalPos) {
    const QPoint delta = globalPos - drag_->pressGlobal;
    if (drag_->zone == FrameHitZone::kHitCaption) {
        window_.move(drag_->startGeometry.topLeft() + delta);
        return;
    }
    // The size is at least four frame thicknesses plus one pixel each way, so the two corner bands
    // of FrameHitTest, each twice the thickness, still fit.
    const QSize least = window_.minimumSize().expandedTo(
        QSize(4 * Metrics::kFrameThickness + 1, 4 * Metrics::kFrameThickness + 1));
    window_.setGeometry(ResizedGeometry(drag_->startGeometry, EdgesOf(drag_->zone), delta, least));
}

// Example: start left 100, right 299 (200 wide), least width 50, left edge dragged by +180. Left
// becomes min(280, 299 + 1 - 50) = 250, leaving 250..299, exactly 50 wide. QRect's right is
// inclusive, hence the +1 and -1.
QRect ResizedGeometry(const QRect& start, Qt::Edges edges, const QPoint& delta,
                      const QSize& least) {
    QRect geometry = start;
    if (edges & Qt::LeftEdge) {
        geometry.setLeft(std::min(start.left() + delta.x(), start.right() + 1 - least.width()));
    }
    if (edges & Qt::RightEdge) {
        geometry.setRight(std::max(start.right() + delta.x(), start.left() + least.width() - 1));
    }
    if (edges & Qt::TopEdge) {
        geometry.setTop(std::min(start.top() + delta.y(), start.bottom() + 1 - least.height()));
    }
    if (edges & Qt::BottomEdge) {
        geometry.setBottom(std::max(start.bottom() + delta.y(), start.top() + least.height() - 1));
    }
    return geometry;
}
