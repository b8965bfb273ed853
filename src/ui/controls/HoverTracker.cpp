// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/HoverTracker.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

HoverTracker::HoverTracker(QWidget* control) : QObject(control), control_(control) {
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void HoverTracker::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        SetHovering(false);
    }
}

void HoverTracker::SetHovering(bool hovering) {
    if (hovering_ != hovering) {
        hovering_ = hovering;
        control_->update();
    }
}

bool HoverTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Enter:
            SetHovering(enabled_);
            break;
        case QEvent::MouseMove:
            // While a button is held the control sees moves outside it too.
            if (enabled_ &&
                control_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                SetHovering(true);
            }
            break;
        case QEvent::Leave:
            SetHovering(false);
            break;
        case QEvent::Hide:
            // A control hidden under the mouse must not come back showing its hover look.
            hovering_ = false;
            break;
        default:
            break;
    }
    return false;
}
