// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Runs the event loop until done() holds or timeoutMs passes; returns done() at the end.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000);
