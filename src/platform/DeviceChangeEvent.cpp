// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeviceChangeEvent.h"

// Copies the device id and passes message on to MessageEvent unchanged.
DeviceChangeEvent::DeviceChangeEvent(int message, const QString& deviceId)
    : MessageEvent(message), deviceId_(deviceId) {}

DeviceChangeEvent::~DeviceChangeEvent() = default;
