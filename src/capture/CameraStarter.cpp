// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/CameraStarter.h"

#include "base/Settings.h"
#include "capture/CaptureSession.h"
#include "platform/VideoDevices.h"

CameraStarter::CameraStarter(CaptureSession& session, VideoDevices* devices)
    : session_(session), devices_(devices) {
    // The connections use context_ as their context, so they end with this object. A start result
    // counts only while a start is pending; a lost capture only notifies, without a slider
    // refresh.
    QObject::connect(&session_, &CaptureSession::captureStarted, &context_,
                     [this](CaptureError result) {
                         if (pending_ == Pending::Starting) {
                             OnStarted(result);
                         }
                     });
    QObject::connect(&session_, &CaptureSession::captureLost, &context_,
                     [this](CaptureError) { Notify(false); });
}

CameraStarter::~CameraStarter() = default;

void CameraStarter::StartUp() {
    // Until the device list is ready, starting waits; the pending_ check makes the deferred call
    // do nothing if Restart came in between.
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
        if (session_.CameraAvailable()) {
            return;
        }
        // The configured camera is absent (or failed): forget it and take the first one.
        SetDeviceName(QString());
        session_.StopCapture();
        // The second attempt has no further fallback.
        ConfiguredStart([] {});
    });
}

void CameraStarter::Restart() {
    // Whatever was under way is superseded.
    pending_ = Pending::None;
    // Dropping the continuation means an earlier start's completion never runs, even if its result
    // still arrives.
    completion_ = nullptr;
    session_.StopCapture();
    ConfiguredStart([] {});
}

void CameraStarter::ConfiguredStart(std::function<void()> then) {
    session_.SetDeviceName(GetDeviceName());
    Begin([this, then](CaptureError result) {
        if (result == CaptureError::None) {
            // On success the name the session actually opened is saved, so a start with an empty
            // name stores the camera it ended up using.
            SetDeviceName(session_.DeviceName());
        }
        Notify(true);
        then();
    });
}

void CameraStarter::Begin(Completion completion) {
    // The counter lets OnStarted notice that another start began while it was waiting. A start
    // that fails at once completes right away; otherwise completion waits for captureStarted.
    ++starts_;
    const CaptureError result = session_.StartCapture();
    if (result != CaptureError::None) {
        completion(result);
    } else {
        pending_ = Pending::Starting;
        completion_ = std::move(completion);
    }
    TakeWaitingArrival();
}

void CameraStarter::OnStarted(CaptureError result) {
    if (result != CaptureError::None && onFailure_) {
        // onFailure_ may keep control for a while, so the object's liveness and the start count
        // are captured before the call and checked after it.
        const std::weak_ptr<int> alive = alive_;
        const quint64 start = starts_;
        onFailure_(result);
        // While a message was up, this object may have gone or another start begun.
        if (alive.expired() || start != starts_ || pending_ != Pending::Starting) {
            return;
        }
    }
    Complete(result);
}

void CameraStarter::Complete(CaptureError result) {
    pending_ = Pending::None;
    // The slot is emptied before the call, so a completion that begins a new start (StartUp's
    // fallback) keeps the continuation it stores.
    const Completion completion = std::exchange(completion_, nullptr);
    if (completion) {
        completion(result);
    }
    TakeWaitingArrival();
}

void CameraStarter::TakeWaitingArrival() {
    // A device that arrived during the start counts once the start is over.
    if (pending_ == Pending::None && arrivalWaiting_) {
        arrivalWaiting_ = false;
        // An arrival starts a camera only when none runs once the start is over.
        if (!session_.CameraAvailable()) {
            StartAfterArrival();
        }
    }
}

void CameraStarter::OnDeviceArrived(const QString&) {
    // During listing an arrival is ignored, since the start that follows the listing will see the
    // device anyway.
    if (pending_ == Pending::Listing) {
        return;
    }
    if (pending_ == Pending::Starting) {
        arrivalWaiting_ = true;
        return;
    }
    if (session_.CameraAvailable()) {
        // A camera runs already: nothing is restarted.
        Notify(false);
        return;
    }
    StartAfterArrival();
}

void CameraStarter::StartAfterArrival() {
    session_.StopCapture();
    // An arrival starts with no device name rather than the configured one; on success the name
    // the session opened is stored.
    session_.SetDeviceName(QString());
    Begin([this](CaptureError result) {
        if (result == CaptureError::None) {
            SetDeviceName(session_.DeviceName());
        }
        Notify(true);
    });
}

void CameraStarter::OnDeviceRemoved(const QString& deviceId) {
    if (pending_ == Pending::Listing) {
        return;
    }
    // The camera being opened going away fails that start, and its outcome goes on from there.
    const bool opening = session_.State() == CaptureState::Starting;
    // The start's own outcome notifies only when the session handled the removal while opening;
    // every other case notifies here.
    if (!session_.DeviceRemoved(deviceId) || !opening) {
        Notify(false);
    }
}

// refreshSliders is true after a start finishes and false after a loss or an arrival that changed
// nothing; with no callback set nothing happens.
void CameraStarter::Notify(bool refreshSliders) {
    if (onStep_) {
        onStep_(Step{refreshSliders});
    }
}
