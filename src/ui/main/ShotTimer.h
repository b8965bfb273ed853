// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include <functional>

// The pause between two shots of a series. The program's runs on a Qt timer; tests step their
// own.
class ShotTimer {
  public:
    virtual ~ShotTimer() = default;
    // Calls elapsed once after delayMs, replacing a pause under way.
    virtual void Start(int delayMs, std::function<void()> elapsed) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

class QtShotTimer : public ShotTimer {
  public:
    QtShotTimer();
    void Start(int delayMs, std::function<void()> elapsed) override;
    void Stop() override;
    bool IsActive() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
    std::function<void()> elapsed_;
};
