// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/FindCaptureDevice.h"

std::optional<VideoDevice> FindCaptureDevice(const QList<VideoDevice>& devices,
                                             const QString& wantedId) {
    if (devices.isEmpty()) {
        return std::nullopt;
    }
    if (wantedId.isEmpty()) {
        return devices.constFirst();
    }
    // The first match in list order is returned, so ids differing only in case resolve to the
    // earlier device.
    for (const VideoDevice& device : devices) {
        if (device.id.compare(wantedId, Qt::CaseInsensitive) == 0) {
            return device;
        }
    }
    return std::nullopt;
}
