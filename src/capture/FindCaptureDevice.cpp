#include "capture/FindCaptureDevice.h"

HRESULT FindCaptureDevice(const QList<VideoDevice>& devices, const QString& wantedId,
                          VideoDevice* found) {
    if (devices.isEmpty()) {
        return E_FAIL;
    }
    if (wantedId.isEmpty()) {
        if (found != nullptr) {
            *found = devices.constFirst();
        }
        return S_OK;
    }
    for (const VideoDevice& device : devices) {
        if (device.id.compare(wantedId, Qt::CaseInsensitive) == 0) {
            if (found != nullptr) {
                *found = device;
            }
            return S_OK;
        }
    }
    return E_FAIL;
}
