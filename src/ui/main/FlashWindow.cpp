// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/FlashWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

// A parentless tool window on top of the others that takes no focus, so the main window keeps the
// keyboard.
FlashWindow::FlashWindow(QWidget* over)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      over_(over) {
    setObjectName(QStringLiteral("flahswindow"));
    setWindowTitle(QStringLiteral("flahswindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse clicks pass through the flash, and showing it does not activate it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::ArrowCursor);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    minimum_.setSingleShot(true);
    // The minimum time ending hides the flash only when Close came before it; otherwise Close
    // hides it later.
    connect(&minimum_, &QTimer::timeout, this, [this] {
        if (closeWanted_) {
            hide();
        }
    });
}

FlashWindow::~FlashWindow() = default;

void FlashWindow::Flash() {
    QScreen* screen = over_ != nullptr ? over_->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        setScreen(screen);
        // The whole screen geometry is covered, not only its available area.
        setGeometry(screen->geometry());
    }
    // Cleared so a Close from an earlier flash cannot shorten this one.
    closeWanted_ = false;
    show();
    raise();
    // repaint() paints synchronously, so the window is already white when Flash returns.
    repaint();
    // Restarting the timer measures the minimum from this flash.
    minimum_.start(kMinimumMs);
}

void FlashWindow::Close() {
    closeWanted_ = true;
    // Close at 50 ms leaves the hiding to the timer at 120 ms; Close at 200 ms hides at once.
    if (!minimum_.isActive()) {
        hide();
    }
}

void FlashWindow::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::white);
}
