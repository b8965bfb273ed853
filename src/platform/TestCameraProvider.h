// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

typedef struct _GstDeviceProvider GstDeviceProvider;

// The device provider that lists the test cameras (see TestCameras.h). One per process, created
// on first use; returns a new reference.
GstDeviceProvider* TestCameraProvider();
