// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowActivation.h"

#include <QWidget>

void BringWindowToFront(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    // Clearing only the minimised bit keeps a maximised or full-screen state when the window comes
    // back.
    if (window->isMinimized()) {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
    window->show();
    window->raise();
    window->activateWindow();
}
