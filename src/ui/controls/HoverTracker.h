// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Whether the mouse is over a control that has a hover look. It watches the control's own
// events — the mouse coming in or moving inside it, leaving it, the control hiding — and
// repaints the control whenever the state changes. A control whose look has no hover state
// switches it off.
class HoverTracker : public QObject {
  public:
    explicit HoverTracker(QWidget* control);

    // Off: the control never hovers (and stops hovering now).
    void SetEnabled(bool enabled);
    bool IsHovering() const { return hovering_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetHovering(bool hovering);

    QWidget* control_;
    bool enabled_ = false;
    bool hovering_ = false;
};
