// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TestCameras.h"

typedef struct _GstElement GstElement;

// The source element of a test camera as its setup says: a live moving pattern with software
// brightness, contrast and saturation, or one of the faults. Returns a floating reference.
GstElement* CreateTestCameraSource(const TestCameraSetup& setup);

// Ends the wait of every source hanging in its opening.
void ReleaseHangingTestCameraSources();
