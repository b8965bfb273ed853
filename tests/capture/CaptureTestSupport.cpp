#include "CaptureTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "base/Settings.h"
#include "capture/CameraAvailable.h"
#include "platform/DeviceChangeEvent.h"
#include "platform/GstVideoDevices.h"
#include "platform/TestCameras.h"

bool DeviceChangeRecorder::event(QEvent* event) {
    if (auto* change = dynamic_cast<DeviceChangeEvent*>(event)) {
        changes.append({change->message(), change->deviceId()});
        return true;
    }
    return QObject::event(event);
}

CaptureServices::CaptureServices() {
    qputenv("ZEMRA_TEST_CAMERA", "1");
    ResetSettings();
    CameraAvailable = true;
    ReleaseHangingTestCameras();
    ResetTestCameras();
    auto owned = std::make_unique<GstVideoDevices>();
    devices = owned.get();
    fake.services.video = std::move(owned);
}

CaptureServices::~CaptureServices() {
    // Let any test camera still hanging in its opening go, so its worker can end.
    ReleaseHangingTestCameras();
}

bool CaptureServices::WaitListed() {
    return WaitFor([this] { return devices->Listed(); });
}

QStringList DeviceIds(const GstVideoDevices& devices) {
    QStringList ids;
    for (const VideoDevice& device : devices.Devices()) {
        ids.append(device.id);
    }
    return ids;
}
