// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/CaptureSession.h"

#include <QTimerEvent>

#include <time.h>

#include "capture/FindCaptureDevice.h"
#include "platform/CameraControls.h"
#include "platform/CapturePipeline.h"
#include "platform/VideoDevices.h"
#include "skin/ImageWrapper.h"

namespace {

// The mode asked of every camera; any other it offers is taken as it comes.
constexpr int kPreferredWidth = 640;
constexpr int kPreferredHeight = 480;
constexpr int kPreferredFps = 20;

// Returns the processor time the calling thread has used so far, in seconds, with nanoseconds as
// the fraction; the difference between two calls on the streaming thread gives the time spent
// between them.
double ThreadCpuSec() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

// With devices null, every StartCapture finds no device and returns NoDevice.
CaptureSession::CaptureSession(VideoDevices* devices, QObject* parent)
    : QObject(parent), devices_(devices) {}

CaptureSession::~CaptureSession() {
    // Stops the open timer and releases the pipeline, so no handler runs into a half-destroyed
    // session.
    StopCapture();
}

CaptureError CaptureSession::StartCapture() {
    // Any previous pipeline is released first and the state becomes Stopped, so a start that was
    // under way ends without captureStarted.
    StopCapture();
    const std::optional<VideoDevice> device =
        devices_ != nullptr ? FindCaptureDevice(devices_->Devices(), deviceName_) : std::nullopt;
    if (device) {
        pipeline_ = devices_->Open(device->id);
    }
    // pipeline_ is null here when no device matched or Open gave none, because StopCapture reset
    // it above.
    if (!pipeline_) {
        SetAvailable(false);
        return CaptureError::NoDevice;
    }
    // Reaching here means Open succeeded, so device holds a value; the empty name takes its id so
    // that DeviceRemoved and later starts refer to this device.
    if (deviceName_.isEmpty()) {
        deviceName_ = device->id;
    }
    state_ = CaptureState::Starting;
    // Reset on every start, so a pause asked during an earlier start does not carry over.
    wantRunning_ = true;
    // If no Running status arrives within openTimeoutMs_ (10000 by default), timerEvent fails the
    // start with OpenTimeout.
    openTimer_.start(openTimeoutMs_, this);
    // The first two handlers run for each frame; once ReleasePipeline drops the pipeline, none of
    // the three runs again.
    pipeline_->Start([this](CaptureFrame& frame) { OnFrame(frame); },
                     [this](const QImage& processed) { OnShow(processed); },
                     [this](CaptureStatus status) { OnStatus(status); }, kPreferredWidth,
                     kPreferredHeight, kPreferredFps);
    // None says only that opening began; the outcome comes through captureStarted.
    return CaptureError::None;
}

void CaptureSession::StopCapture() {
    // Stopped first so a pending timeout cannot fire for a start that is being abandoned.
    openTimer_.stop();
    // Leaving Starting makes a later FailStart return at once, which is why an abandoned start
    // emits nothing.
    state_ = CaptureState::Stopped;
    if (pipeline_) {
        ReleasePipeline();
    }
}

bool CaptureSession::DeviceRemoved(const QString& deviceId) {
    // Compared ignoring case, as FindCaptureDevice matches ids; any other device leaves this
    // session untouched.
    if (deviceId.compare(deviceName_, Qt::CaseInsensitive) != 0) {
        return false;
    }
    // While opening, FailStart reports Aborted through captureStarted; a running, paused or
    // stopped camera is stopped without a signal.
    if (state_ == CaptureState::Starting) {
        FailStart(CaptureError::Aborted);
    } else {
        StopCapture();
        SetAvailable(false);
    }
    return true;
}

void CaptureSession::SetRunning(bool run) {
    if (!pipeline_) {
        return;
    }
    // While opening, only the wish is stored; OnStatus applies it once the Running status arrives.
    if (state_ == CaptureState::Starting) {
        wantRunning_ = run;
        return;
    }
    const CaptureState wanted = run ? CaptureState::Running : CaptureState::Paused;
    // The pipeline is called only on a change: two SetRunning(true) in a row call it once.
    if (state_ != wanted) {
        pipeline_->SetRunning(run);
        state_ = wanted;
    }
}

void CaptureSession::RequestSnapshot() {
    grabber_.RequestSnapshot();
}

CaptureState CaptureSession::State() const {
    return state_;
}

// A paused camera still counts, so its properties can be read and set.
bool CaptureSession::Runs() const {
    return pipeline_ && (state_ == CaptureState::Running || state_ == CaptureState::Paused);
}

CaptureResult<CameraPropertyRange> CaptureSession::GetPropertyRange(int property) {
    if (!Runs()) {
        return {CaptureError::NotRunning};
    }
    CameraControls* controls = pipeline_->Controls();
    CameraPropertyRange range;
    // Unsupported covers both a pipeline without controls and a control that refuses the property.
    if (controls == nullptr || !controls->GetRange(property, &range)) {
        return {CaptureError::Unsupported};
    }
    return {CaptureError::None, range};
}

CaptureResult<int> CaptureSession::GetProperty(int property) {
    if (!Runs()) {
        return {CaptureError::NotRunning};
    }
    CameraControls* controls = pipeline_->Controls();
    int value = 0;
    if (controls == nullptr || !controls->Get(property, &value)) {
        return {CaptureError::Unsupported};
    }
    return {CaptureError::None, value};
}

CaptureError CaptureSession::SetProperty(int property, int value) {
    if (!Runs()) {
        return CaptureError::NotRunning;
    }
    CameraControls* controls = pipeline_->Controls();
    if (controls == nullptr || !controls->Set(property, value)) {
        return CaptureError::Unsupported;
    }
    return CaptureError::None;
}

void CaptureSession::SetMirror(bool on) {
    grabber_.SetMirror(on);
}

void CaptureSession::SetOverlay(std::unique_ptr<ImageWrapper> overlay) {
    grabber_.SetOverlay(std::move(overlay));
}

void CaptureSession::SetTint(quint32 argb) {
    grabber_.SetTint(argb);
}

void CaptureSession::SetGrayscale(bool on) {
    grabber_.SetGrayscale(on);
}

void CaptureSession::SetNotifyWindow(QObject* window) {
    grabber_.SetNotifyWindow(window);
}

void CaptureSession::SetFrameObserver(FrameObserver observer) {
    std::lock_guard<std::mutex> guard(observerLock_);
    observer_ = std::move(observer);
}

void CaptureSession::OnFrame(CaptureFrame& frame) {
    const auto entry = std::chrono::steady_clock::now();
    QImage& image = frame.image;
    // Held across the frame callback and the observer, so SetFrameObserver on the user-interface
    // thread waits for the current frame and never swaps the observer mid-call.
    std::lock_guard<std::mutex> observing(observerLock_);
    // The processor time is measured only when an observer is set.
    const bool measure = static_cast<bool>(observer_);
    const double cpuBefore = measure ? ThreadCpuSec() : 0.0;
    // The frame callback works on the frame's own buffer in place, using its stride rather than
    // width times four.
    grabber_.BufferCB(frame.sampleTimeSec, image.bits(), image.width(), image.height(),
                      static_cast<int>(image.bytesPerLine()));
    if (measure) {
        FrameEvent event;
        // The event points at the same buffer after processing, so the observer sees and may
        // change the processed pixels.
        event.bgrx = image.bits();
        event.width = image.width();
        event.height = image.height();
        event.strideBytes = static_cast<int>(image.bytesPerLine());
        event.sampleTimeSec = frame.sampleTimeSec;
        event.ageAtHandlerSec = frame.ageSec;
        event.handlerEntry = entry;
        // For example, 0.0123 s before and 0.0146 s after gives 0.0023 s spent in BufferCB.
        event.callbackCpuSec = ThreadCpuSec() - cpuBefore;
        observer_(event);
    }
}

void CaptureSession::OnShow(const QImage& processed) {
    // Put returns true only when no wake-up is outstanding, so at most one OnFrameReady is queued
    // at a time.
    if (mailbox_.Put(processed)) {
        // No payload: the mailbox's lock hands the frame over.
        QMetaObject::invokeMethod(this, "OnFrameReady", Qt::QueuedConnection);
    }
}

void CaptureSession::OnFrameReady() {
    // Take re-arms the wake-up so the next Put queues one again; the view reads the frame itself
    // through CurrentFrame.
    mailbox_.Take();
    emit frameChanged();
}

void CaptureSession::OnStatus(CaptureStatus status) {
    switch (status) {
        case CaptureStatus::Running:
            // A Running status outside a start is ignored.
            if (state_ == CaptureState::Starting) {
                // The timer is stopped first so a timeout cannot fail a start that already
                // succeeded.
                openTimer_.stop();
                state_ = CaptureState::Running;
                // Called after the state became Running, so the pause reaches the pipeline and the
                // state becomes Paused.
                if (!wantRunning_) {
                    SetRunning(false);
                }
                // Availability is set before captureStarted so its receivers already see the
                // camera as available.
                SetAvailable(true);
                emit captureStarted(CaptureError::None);
            }
            break;
        case CaptureStatus::NoTrueColour:
            FailStart(CaptureError::NoTrueColour);
            break;
        case CaptureStatus::CannotOpen:
            FailStart(CaptureError::CannotOpen);
            break;
        case CaptureStatus::Lost:
            // A loss while opening counts as CannotOpen; once running it is reported through
            // captureLost; without a pipeline nothing happens.
            if (state_ == CaptureState::Starting) {
                FailStart(CaptureError::CannotOpen);
            } else if (pipeline_) {
                StopCapture();
                SetAvailable(false);
                emit captureLost(CaptureError::Lost);
            }
            break;
    }
}

void CaptureSession::FailStart(CaptureError error) {
    // Only a start under way can fail, so each start yields at most one captureStarted.
    if (state_ != CaptureState::Starting) {
        return;
    }
    // The device goes back at once, not at the next stop.
    StopCapture();
    SetAvailable(false);
    emit captureStarted(error);
}

void CaptureSession::ReleasePipeline() {
    // No handler runs once the pipeline is gone, so nothing can put a frame back after this.
    pipeline_.reset();
    // Cleared after the pipeline is gone, and frameChanged lets the view paint black.
    mailbox_.Clear();
    emit frameChanged();
}

void CaptureSession::SetAvailable(bool available) {
    // The signal is emitted only when the value changes.
    if (available_ != available) {
        available_ = available;
        emit cameraAvailableChanged(available);
    }
}

void CaptureSession::timerEvent(QTimerEvent* event) {
    // Timers other than the open timer go to QObject.
    if (event->timerId() == openTimer_.timerId()) {
        FailStart(CaptureError::OpenTimeout);
        return;
    }
    QObject::timerEvent(event);
}
