// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picture properties a camera driver adjusts. The numbers are the ones the settings and sliders
// use: 0 brightness, 1 contrast, 2 hue, 3 saturation, 4 sharpness.
enum CameraProperty : int {
    kCameraBrightness = 0,
    kCameraContrast = 1,
    kCameraHue = 2,
    kCameraSaturation = 3,
    kCameraSharpness = 4,
};

struct CameraPropertyRange {
    int minimum = 0;
    int maximum = 0;
    int defaultValue = 0;
};

// The picture adjustments of one opened camera. Each call is false when the camera does not
// offer the property or the driver refused.
class CameraControls {
  public:
    virtual ~CameraControls() = default;

    virtual bool GetRange(int property, CameraPropertyRange* range) = 0;
    virtual bool Get(int property, int* value) = 0;
    virtual bool Set(int property, int value) = 0;
};
