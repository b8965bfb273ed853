#pragma once

// Initialises GStreamer once per process; true when it is usable.
bool EnsureGStreamer();
