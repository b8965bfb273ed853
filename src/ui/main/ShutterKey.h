#pragma once

#include "ui/photos/ShootBarModel.h"

class QWidget;

// Space presses the shutter of an idle shooting panel. A panel that has Shoot() is asked
// directly; otherwise its shutter button (1025) is clicked when it is there to click.
bool ClickShutterButton(QWidget* bar);

template <typename Bar>
bool PressShutterKey(Bar& bar) {
    if (bar.GetState() != ShootBarState::Idle) {
        return false;
    }
    if constexpr (requires { bar.Shoot(); }) {
        bar.Shoot();
        return true;
    } else {
        return ClickShutterButton(&bar);
    }
}
