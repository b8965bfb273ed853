// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes the calling thread give way to the program's other threads (the UI thread above all)
// whenever they want the processor: for background work such as decoding thumbnails. False when
// the system refused.
bool MakeCurrentThreadBackground();
