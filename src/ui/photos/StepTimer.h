// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// A repeating timer that calls back on the owner's thread once per interval. The shooting
// panel's countdown runs on one; the program's is a PreciseStepTimer, tests step their own.
class StepTimer {
  public:
    virtual ~StepTimer() = default;
    // (Re)starts: onStep runs every intervalMs from now on until Stop.
    virtual void Start(int intervalMs, std::function<void()> onStep) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};
