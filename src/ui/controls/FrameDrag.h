// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

#include "ui/controls/FrameHitTest.h"

class QWidget;

// Moving a frameless window by its caption and resizing it by its edges and corners with the
// mouse. The window system does it where it can; elsewhere the window follows the mouse here.
// A drag starts with the first move after the press, so that a double-click still arrives.
class FrameDrag {
  public:
    explicit FrameDrag(QWidget& window);

    // The left button went down in zone at a global position; false (and nothing starts) for a
    // zone that neither moves nor resizes the window.
    bool Press(FrameHitZone zone, const QPoint& globalPos);
    // The mouse moved to a global position with the left button held or not; false when no drag
    // is under way.
    bool Move(const QPoint& globalPos, bool leftButtonHeld);
    // Ends the drag; false when none was under way.
    bool Release();
    void Cancel() { drag_.reset(); }
    bool IsActive() const { return drag_.has_value(); }

  private:
    struct Drag {
        FrameHitZone zone = FrameHitZone::kHitClient;
        QPoint pressGlobal;
        QRect startGeometry;
        bool started = false;
    };
    void Follow(const QPoint& globalPos);

    QWidget& window_;
    std::optional<Drag> drag_;
};

// The geometry after dragging the given edges of start by delta, no smaller than least; an edge
// that would pass the opposite one stops where the window is least wide or high.
QRect ResizedGeometry(const QRect& start, Qt::Edges edges, const QPoint& delta, const QSize& least);
