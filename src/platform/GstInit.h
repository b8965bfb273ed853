// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Initialises GStreamer once per process; true when it is usable.
bool EnsureGStreamer();
