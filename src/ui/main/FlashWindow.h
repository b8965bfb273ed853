// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

// The white flash of a shot: a frameless, topmost window covering the whole screen the main
// window is on, painted white as it appears. It stays at least kMinimumMs so that the eye sees
// it, and goes once the shutter sound has started (Close).
class FlashWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kMinimumMs = 120;

    // Covers the screen of `over` (the primary screen when it has none).
    explicit FlashWindow(QWidget* over);
    ~FlashWindow() override;

    // Shows the flash and paints it at once.
    void Flash();
    // The flash may go: it disappears once it has been up kMinimumMs.
    void Close();
    bool IsUp() const { return isVisible(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* over_;
    QTimer minimum_;
    bool closeWanted_ = false;
};
