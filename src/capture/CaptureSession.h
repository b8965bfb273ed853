// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "capture/CameraProperties.h"
#include "capture/CaptureResult.h"
#include "capture/FrameMailbox.h"
#include "imaging/FrameGrabberCB.h"

class CapturePipeline;
class ImageWrapper;
class VideoDevices;
struct CaptureFrame;
enum class CaptureStatus;

enum class CaptureState { Stopped, Starting, Running, Paused };

// One camera at a time, without a window: opens the current device into a pipeline, runs every
// frame through the frame callback on the streaming thread, keeps the newest processed frame for
// whoever shows it, and knows whether a camera is available. Every call is made on the
// user-interface thread.
//
// Opening a camera takes a while, so StartCapture only begins it; the outcome follows through
// captureStarted. The frame callback outlives every pipeline: the mirror, effects and scene
// stay as they are across stops and starts.
class CaptureSession : public QObject, public CameraProperties {
    Q_OBJECT

  public:
    // What one frame went through, for tests and measurements (streaming thread).
    struct FrameEvent {
        uchar* bgrx = nullptr;
        int width = 0;
        int height = 0;
        int strideBytes = 0;
        double sampleTimeSec = 0.0;
        // From entering the pipeline to our handler.
        double ageAtHandlerSec = 0.0;
        std::chrono::steady_clock::time_point handlerEntry;
        // Processor time the frame callback took.
        double callbackCpuSec = 0.0;
    };
    using FrameObserver = std::function<void(FrameEvent& event)>;

    // devices may be null: then no camera ever opens.
    explicit CaptureSession(VideoDevices* devices, QObject* parent = nullptr);
    ~CaptureSession() override;
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    // Begins opening the current device (the first one when the name is empty; the name then
    // becomes that device's). None: the outcome follows through captureStarted. NoDevice: no
    // such device is plugged in; nothing follows and the camera is not available.
    CaptureError StartCapture();
    // Stops and releases the pipeline and the device; harmless without one. A start under way
    // is abandoned without captureStarted. Availability is left as it is.
    void StopCapture();
    // The device with this id went away. When it is the current one the camera stops (a start
    // under way ends in captureStarted(Aborted)), is no longer available, and true is returned.
    bool DeviceRemoved(const QString& deviceId);
    // Pauses or resumes a running camera; one still opening starts the way asked last; nothing
    // happens without one.
    void SetRunning(bool run);
    // The next processed frame is handed to the notification window.
    void RequestSnapshot();

    QString DeviceName() const { return deviceName_; }
    void SetDeviceName(const QString& deviceName) { deviceName_ = deviceName; }

    // True from a successful start until a start fails or the camera is lost or removed, and
    // before the first start has settled, so that nothing says "no camera" while it opens.
    bool CameraAvailable() const override { return available_; }
    CaptureState State() const;
    // The newest processed frame (null when none).
    QImage CurrentFrame() const { return mailbox_.Peek(); }

    // CameraProperties
    CaptureResult<CameraPropertyRange> GetPropertyRange(int property) override;
    CaptureResult<int> GetProperty(int property) override;
    CaptureError SetProperty(int property, int value) override;

    // Passed on to the frame callback.
    void SetMirror(bool on);
    void SetOverlay(std::unique_ptr<ImageWrapper> overlay);
    void SetTint(quint32 argb);
    void SetGrayscale(bool on);
    void SetNotifyWindow(QObject* window);
    // The frame callback itself, for the imaging operations that work on it (effects, scenes).
    CFrameGrabberCB& Grabber() { return grabber_; }

    // Called on the streaming thread after the frame callback, before the frame is shown; may
    // change the frame. Null to remove.
    void SetFrameObserver(FrameObserver observer);
    // How long a camera may take from opening to its first frame.
    void SetOpenTimeoutMs(int timeoutMs) { openTimeoutMs_ = timeoutMs; }

  signals:
    // The outcome of a StartCapture that returned None: None once frames flow, or the failure.
    void captureStarted(CaptureError result);
    // A running camera stopped by itself (unplugged, driver failure); the pipeline is released.
    void captureLost(CaptureError reason);
    void cameraAvailableChanged(bool available);
    // The frame to show changed: a new one, or none after a stop.
    void frameChanged();

  protected:
    void timerEvent(QTimerEvent* event) override;

  private slots:
    void OnFrameReady();

  private:
    bool Runs() const;
    void OnFrame(CaptureFrame& frame);
    void OnShow(const QImage& processed);
    void OnStatus(CaptureStatus status);
    void FailStart(CaptureError error);
    void ReleasePipeline();
    void SetAvailable(bool available);

    VideoDevices* devices_;
    QString deviceName_;
    // Outlives every pipeline: declared before it.
    CFrameGrabberCB grabber_;
    FrameMailbox mailbox_;
    std::unique_ptr<CapturePipeline> pipeline_;
    CaptureState state_ = CaptureState::Stopped;
    bool wantRunning_ = true;
    bool available_ = true;
    QBasicTimer openTimer_;
    int openTimeoutMs_ = 10000;
    std::mutex observerLock_;
    FrameObserver observer_;
};
