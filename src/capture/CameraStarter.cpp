#include "capture/CameraStarter.h"

#include "base/Settings.h"
#include "capture/CameraAvailable.h"
#include "capture/CaptureWnd.h"
#include "platform/VideoDevices.h"

CameraStarter::CameraStarter(CCaptureWnd& captureWnd, VideoDevices* devices)
    : captureWnd_(captureWnd), devices_(devices) {
    QObject::connect(&captureWnd_, &CCaptureWnd::captureStarted, &context_, [this](HRESULT result) {
        if (pending_ == Pending::Starting) {
            Complete(result);
        }
    });
    QObject::connect(&captureWnd_, &CCaptureWnd::captureLost, &context_, [this](HRESULT) {
        CameraAvailable = false;
        Notify(false);
    });
}

CameraStarter::~CameraStarter() = default;

void CameraStarter::StartUp() {
    if (devices_ != nullptr && !devices_->Listed()) {
        pending_ = Pending::Listing;
        devices_->WhenListed(&context_, [this] {
            if (pending_ == Pending::Listing) {
                pending_ = Pending::None;
                StartUp();
            }
        });
        return;
    }
    ConfiguredStart([this] {
        if (CameraAvailable) {
            return;
        }
        // The configured camera is absent (or failed): forget it and take the first one.
        SetDeviceName(QString());
        captureWnd_.StopCapture();
        ConfiguredStart([] {});
    });
}

void CameraStarter::Restart() {
    // Whatever was under way is superseded.
    pending_ = Pending::None;
    completion_ = nullptr;
    captureWnd_.StopCapture();
    ConfiguredStart([] {});
}

void CameraStarter::ConfiguredStart(std::function<void()> then) {
    captureWnd_.SetDeviceName(GetDeviceName());
    Begin([this, then](HRESULT result) {
        CameraAvailable = Succeeded(result);
        if (Succeeded(result)) {
            SetDeviceName(captureWnd_.DeviceName());
        }
        Notify(true);
        then();
    });
}

void CameraStarter::Begin(Completion completion) {
    const HRESULT result = captureWnd_.StartCapture();
    if (Failed(result)) {
        completion(result);
    } else {
        pending_ = Pending::Starting;
        completion_ = std::move(completion);
    }
    // A device that arrived during the start counts once the start is over.
    if (pending_ == Pending::None && arrivalWaiting_) {
        arrivalWaiting_ = false;
        if (!CameraAvailable) {
            StartAfterArrival();
        }
    }
}

void CameraStarter::Complete(HRESULT result) {
    pending_ = Pending::None;
    const Completion completion = std::exchange(completion_, nullptr);
    if (completion) {
        completion(result);
    }
    if (pending_ == Pending::None && arrivalWaiting_) {
        arrivalWaiting_ = false;
        if (!CameraAvailable) {
            StartAfterArrival();
        }
    }
}

void CameraStarter::OnDeviceArrived(const QString&) {
    if (pending_ == Pending::Listing) {
        return;
    }
    if (pending_ == Pending::Starting) {
        arrivalWaiting_ = true;
        return;
    }
    if (CameraAvailable) {
        // A camera runs already: nothing is restarted.
        Notify(false);
        return;
    }
    StartAfterArrival();
}

void CameraStarter::StartAfterArrival() {
    captureWnd_.StopCapture();
    captureWnd_.SetDeviceName(QString());
    Begin([this](HRESULT result) {
        CameraAvailable = Succeeded(result);
        if (Succeeded(result)) {
            SetDeviceName(captureWnd_.DeviceName());
        }
        Notify(true);
    });
}

void CameraStarter::OnDeviceRemoved(const QString& deviceId) {
    if (pending_ == Pending::Listing) {
        return;
    }
    if (deviceId.compare(captureWnd_.DeviceName(), Qt::CaseInsensitive) != 0) {
        // Another camera went: nothing changes.
        Notify(false);
        return;
    }
    captureWnd_.StopCapture();
    if (pending_ == Pending::Starting) {
        // The camera being opened went away: that start has failed.
        Complete(E_ABORT);
        return;
    }
    CameraAvailable = false;
    Notify(false);
}

void CameraStarter::Notify(bool refreshSliders) {
    if (onStep_) {
        onStep_(Step{refreshSliders});
    }
}
