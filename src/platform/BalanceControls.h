// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CameraControls.h"

typedef struct _GstElement GstElement;

// Brightness, contrast and saturation done in software by a colour-balance element of the
// source, for cameras whose picture is made here (the test camera). Other properties fail.
// Values are integers like a driver's: brightness -100..100 (0), contrast and saturation
// 0..200 (100), a hundredth of the element's unit each.
class BalanceControls : public CameraControls {
  public:
    // Keeps a reference to the element.
    explicit BalanceControls(GstElement* balance);
    ~BalanceControls() override;
    BalanceControls(const BalanceControls&) = delete;
    BalanceControls& operator=(const BalanceControls&) = delete;

    bool GetRange(int property, CameraPropertyRange* range) override;
    bool Get(int property, int* value) override;
    bool Set(int property, int value) override;

  private:
    GstElement* balance_;
};
