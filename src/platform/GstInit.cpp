// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GstInit.h"

#include <gst/gst.h>

#include <mutex>

// Calls gst_init_check once, even across threads, and every later call returns that first result.
bool EnsureGStreamer() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = gst_init_check(nullptr, nullptr, nullptr) == TRUE; });
    return ok;
}
