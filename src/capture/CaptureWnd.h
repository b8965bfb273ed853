#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QString>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "capture/CaptureResult.h"
#include "capture/FrameMailbox.h"
#include "imaging/FrameGrabberCB.h"
#include "platform/CapturePipeline.h"
#include "platform/VideoDevices.h"

class ImageWrapper;
struct Services;

// The live preview: owns the camera pipeline, runs every frame through the frame callback on the
// streaming thread and paints the processed frame itself, scaled to its size with the picture's
// proportions kept.
//
// Opening a camera takes a while, so StartCapture only begins it: the outcome follows through
// captureStarted, after the message box of a failure has been answered.
class CCaptureWnd : public QWidget {
    Q_OBJECT

  public:
    // Pipeline states.
    enum GraphState : int { kStopped = 0, kPaused = 1, kRunning = 2 };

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
        // RequestSnapshot calls made before this frame reached the callback.
        int snapshotsRequested = 0;
    };
    using FrameObserver = std::function<void(FrameEvent& event)>;

    explicit CCaptureWnd(Services& services, QWidget* parent = nullptr);
    ~CCaptureWnd() override;

    // Begins opening the current device (the first one when the name is empty; the name then
    // becomes that device's). A failure known at once is returned, with no captureStarted;
    // S_OK means the outcome follows through captureStarted.
    HRESULT StartCapture();
    // Stops and releases the pipeline and the device; harmless without one. A start under way is
    // abandoned without captureStarted.
    void StopCapture();
    // Pauses or resumes a pipeline; nothing happens without one.
    HRESULT SetRunning(bool run);
    // The next processed frame is handed to the notification window.
    void RequestSnapshot();

    QString DeviceName() const { return deviceName_; }
    void SetDeviceName(const QString& deviceName) { deviceName_ = deviceName; }
    // The device for a wanted id (see the free function); with an empty id the first device,
    // whose id becomes the current device name.
    HRESULT FindCaptureDevice(const QString& wantedName, VideoDevice* found);

    // The camera's picture adjustments (0 brightness, 1 contrast, 3 saturation, 4 sharpness);
    // E_FAIL when no camera runs or it does not offer the property.
    HRESULT GetPropertyRange(long property, long* minimum, long* maximum,
                             long* defaultValue = nullptr);
    HRESULT GetProperty(long property, long* value);
    HRESULT SetProperty(long property, long value);

    // Passed on to the frame callback.
    void SetMirror(bool on);
    void SetOverlay(std::unique_ptr<ImageWrapper> overlay);
    void SetTint(quint32 argb);
    void SetGrayscale(bool on);
    void SetNotifyWindow(QObject* window);
    // The frame callback itself, for the imaging operations that work on it (effects, scenes).
    CFrameGrabberCB& Grabber() { return grabber_; }

    int GraphState() const { return graphState_; }
    bool IsStarting() const { return starting_; }
    // The processed frame shown now (null when none).
    QImage CurrentFrame() const { return mailbox_.Peek(); }

    // Called on the streaming thread after the frame callback, before the frame is shown; may
    // change the frame. Null to remove.
    void SetFrameObserver(FrameObserver observer);
    // How long a camera may take from opening to its first frame.
    void SetOpenTimeoutMs(int timeoutMs) { openTimeoutMs_ = timeoutMs; }

  signals:
    // The outcome of a StartCapture that returned S_OK: S_OK once frames flow, or the failure.
    void captureStarted(HRESULT result);
    // A running camera stopped by itself (unplugged, driver failure); the pipeline is released.
    void captureLost(HRESULT reason);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private slots:
    void OnFrameReady();

  private:
    void OnFrame(CaptureFrame& frame);
    void OnShow(const QImage& processed);
    void OnStatus(CaptureStatus status);
    void FailStart(HRESULT result);
    void ReleasePipeline();

    Services& services_;
    QString deviceName_;
    // Outlives every pipeline: declared before it.
    CFrameGrabberCB grabber_;
    FrameMailbox mailbox_;
    std::unique_ptr<CapturePipeline> pipeline_;
    int graphState_ = kStopped;
    bool starting_ = false;
    bool wantRunning_ = true;
    // Changes with every start and stop, so an outcome can tell whether it is still current.
    quint64 generation_ = 0;
    QBasicTimer openTimer_;
    int openTimeoutMs_ = 10000;
    std::atomic<int> snapshotsRequested_{0};
    std::mutex observerLock_;
    FrameObserver observer_;
};
