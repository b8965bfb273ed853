/*
 * Defines the process-wide camera flag, which starts true.
 */
#include "capture/CameraAvailable.h"

std::atomic<bool> CameraAvailable{true};
