// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/MessageEvent.h"

// WM_DEVICE_ARRIVED or WM_DEVICE_REMOVED, naming the video input device that came or went.
class DeviceChangeEvent : public MessageEvent {
  public:
    DeviceChangeEvent(int message, const QString& deviceId);
    ~DeviceChangeEvent() override;

    const QString& deviceId() const { return deviceId_; }

  private:
    QString deviceId_;
};
