#pragma once

#include <atomic>

// True while a camera pipeline runs. It starts true; the first start attempt settles it.
// Only a successful start makes it true; a failed start or the removal of the camera in use
// makes it false.
extern std::atomic<bool> CameraAvailable;
