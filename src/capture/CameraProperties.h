// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "capture/CaptureResult.h"
#include "platform/CameraControls.h"

// The picture adjustments of the camera that runs (properties 0 brightness, 1 contrast,
// 3 saturation, 4 sharpness). While no camera runs every call answers NotRunning; a running
// camera that lacks a property, or refuses a value, answers Unsupported.
class CameraProperties {
  public:
    virtual ~CameraProperties() = default;

    // Whether there is a camera at all; without one the adjustments are not offered.
    virtual bool CameraAvailable() const = 0;

    virtual CaptureResult<CameraPropertyRange> GetPropertyRange(int property) = 0;
    virtual CaptureResult<int> GetProperty(int property) = 0;
    virtual CaptureError SetProperty(int property, int value) = 0;
};
