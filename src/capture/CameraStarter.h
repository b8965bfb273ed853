// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "capture/CaptureResult.h"

class CaptureSession;
class VideoDevices;

// Which camera runs, and when: the configured start (the device named in the settings), its
// retry with the first device at start-up, a restart after the settings changed, and the
// reactions to devices that arrive or are removed. The main window drives it and hears back
// through the handlers.
//
// Starting a camera takes a while, so each start completes later; a device change that comes in
// the meantime waits for the start to finish.
class CameraStarter {
  public:
    // What the main window has to do after a step.
    struct Step {
        // A start was made (successful or not): the camera sliders are refreshed.
        bool refreshSliders = false;
    };
    // After every configured start and after every device change the shooting bar is put idle
    // and the live view (or the no-camera panel when no camera is available) is shown.
    using StepHandler = std::function<void(const Step& step)>;
    // A start that was under way failed. Runs before anything follows from the failure (the
    // step, a retry), so a message shown here is answered first; the starter stays busy
    // meanwhile.
    using FailureHandler = std::function<void(CaptureError error)>;

    CameraStarter(CaptureSession& session, VideoDevices* devices);
    ~CameraStarter();
    CameraStarter(const CameraStarter&) = delete;
    CameraStarter& operator=(const CameraStarter&) = delete;

    void SetStepHandler(StepHandler handler) { onStep_ = std::move(handler); }
    void SetFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

    // Start-up: once the devices are listed, the configured start; when that fails, the setting
    // is cleared and the first device tried.
    void StartUp();
    // After the settings chose a camera: stop, then the configured start.
    void Restart();
    void OnDeviceArrived(const QString& deviceId);
    void OnDeviceRemoved(const QString& deviceId);

    // True from a start's beginning to its outcome (and while waiting for the device list).
    bool Busy() const { return pending_ != Pending::None; }

  private:
    enum class Pending { None, Listing, Starting };
    using Completion = std::function<void(CaptureError result)>;

    void ConfiguredStart(std::function<void()> then);
    void Begin(Completion completion);
    void OnStarted(CaptureError result);
    void Complete(CaptureError result);
    void TakeWaitingArrival();
    void StartAfterArrival();
    void Notify(bool refreshSliders);

    CaptureSession& session_;
    VideoDevices* devices_;
    QObject context_;
    StepHandler onStep_;
    FailureHandler onFailure_;
    Pending pending_ = Pending::None;
    Completion completion_;
    // Counts starts, so that an outcome can tell whether it is still the current one.
    quint64 starts_ = 0;
    // A device arrived while a start was under way; looked at once it is over.
    bool arrivalWaiting_ = false;
    // Gone with this object: a handler that outlives it must not touch it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
