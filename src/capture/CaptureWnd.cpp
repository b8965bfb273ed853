#include "capture/CaptureWnd.h"

#include <QPainter>
#include <QTimerEvent>

#include <time.h>

#include <limits>

#include "capture/FindCaptureDevice.h"
#include "platform/CameraControls.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "skin/ImageWrapper.h"

namespace {

// The mode asked of every camera; any other it offers is taken as it comes.
constexpr int kPreferredWidth = 640;
constexpr int kPreferredHeight = 480;
constexpr int kPreferredFps = 20;

double ThreadCpuSec() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

CCaptureWnd::CCaptureWnd(Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    // Every pixel is painted here, the frame or black around it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CCaptureWnd::~CCaptureWnd() {
    StopCapture();
}

HRESULT CCaptureWnd::StartCapture() {
    StopCapture();
    ++generation_;
    if (!services_.video) {
        return E_FAIL;
    }
    VideoDevice device;
    const HRESULT found = FindCaptureDevice(deviceName_, &device);
    if (Failed(found)) {
        return found;
    }
    pipeline_ = services_.video->Open(device.id);
    if (!pipeline_) {
        return E_FAIL;
    }
    starting_ = true;
    wantRunning_ = true;
    openTimer_.start(openTimeoutMs_, this);
    pipeline_->Start([this](CaptureFrame& frame) { OnFrame(frame); },
                     [this](const QImage& processed) { OnShow(processed); },
                     [this](CaptureStatus status) { OnStatus(status); }, kPreferredWidth,
                     kPreferredHeight, kPreferredFps);
    return S_OK;
}

void CCaptureWnd::StopCapture() {
    ++generation_;
    openTimer_.stop();
    starting_ = false;
    if (pipeline_) {
        ReleasePipeline();
    }
}

HRESULT CCaptureWnd::SetRunning(bool run) {
    if (!pipeline_) {
        return S_OK;
    }
    if (starting_) {
        wantRunning_ = run;
        return S_OK;
    }
    const int wanted = run ? kRunning : kPaused;
    if (graphState_ != wanted) {
        pipeline_->SetRunning(run);
        graphState_ = wanted;
    }
    return S_OK;
}

void CCaptureWnd::RequestSnapshot() {
    grabber_.RequestSnapshot();
    snapshotsRequested_.fetch_add(1);
}

HRESULT CCaptureWnd::FindCaptureDevice(const QString& wantedName, VideoDevice* found) {
    if (!services_.video) {
        return E_FAIL;
    }
    VideoDevice device;
    const HRESULT result = ::FindCaptureDevice(services_.video->Devices(), wantedName, &device);
    if (Succeeded(result)) {
        if (wantedName.isEmpty()) {
            deviceName_ = device.id;
        }
        if (found != nullptr) {
            *found = device;
        }
    }
    return result;
}

HRESULT CCaptureWnd::GetPropertyRange(long property, long* minimum, long* maximum,
                                      long* defaultValue) {
    CameraControls* controls =
        pipeline_ && graphState_ != kStopped ? pipeline_->Controls() : nullptr;
    CameraPropertyRange range;
    if (controls == nullptr || minimum == nullptr || maximum == nullptr ||
        !controls->GetRange(static_cast<int>(property), &range)) {
        return E_FAIL;
    }
    *minimum = range.minimum;
    *maximum = range.maximum;
    if (defaultValue != nullptr) {
        *defaultValue = range.defaultValue;
    }
    return S_OK;
}

HRESULT CCaptureWnd::GetProperty(long property, long* value) {
    CameraControls* controls =
        pipeline_ && graphState_ != kStopped ? pipeline_->Controls() : nullptr;
    int current = 0;
    if (controls == nullptr || value == nullptr ||
        !controls->Get(static_cast<int>(property), &current)) {
        return E_FAIL;
    }
    *value = current;
    return S_OK;
}

HRESULT CCaptureWnd::SetProperty(long property, long value) {
    CameraControls* controls =
        pipeline_ && graphState_ != kStopped ? pipeline_->Controls() : nullptr;
    if (controls == nullptr || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max() ||
        !controls->Set(static_cast<int>(property), static_cast<int>(value))) {
        return E_FAIL;
    }
    return S_OK;
}

void CCaptureWnd::SetMirror(bool on) {
    grabber_.SetMirror(on);
}

void CCaptureWnd::SetOverlay(std::unique_ptr<ImageWrapper> overlay) {
    grabber_.SetOverlay(std::move(overlay));
}

void CCaptureWnd::SetTint(quint32 argb) {
    grabber_.SetTint(argb);
}

void CCaptureWnd::SetGrayscale(bool on) {
    grabber_.SetGrayscale(on);
}

void CCaptureWnd::SetNotifyWindow(QObject* window) {
    grabber_.SetNotifyWindow(window);
}

void CCaptureWnd::SetFrameObserver(FrameObserver observer) {
    std::lock_guard<std::mutex> guard(observerLock_);
    observer_ = std::move(observer);
}

void CCaptureWnd::OnFrame(CaptureFrame& frame) {
    const auto entry = std::chrono::steady_clock::now();
    QImage& image = frame.image;
    std::lock_guard<std::mutex> observing(observerLock_);
    const bool measure = static_cast<bool>(observer_);
    const double cpuBefore = measure ? ThreadCpuSec() : 0.0;
    const int snapshots = snapshotsRequested_.load();
    grabber_.BufferCB(frame.sampleTimeSec, image.bits(), image.width(), image.height(),
                      static_cast<int>(image.bytesPerLine()));
    if (measure) {
        FrameEvent event;
        event.bgrx = image.bits();
        event.width = image.width();
        event.height = image.height();
        event.strideBytes = static_cast<int>(image.bytesPerLine());
        event.sampleTimeSec = frame.sampleTimeSec;
        event.ageAtHandlerSec = frame.ageSec;
        event.handlerEntry = entry;
        event.callbackCpuSec = ThreadCpuSec() - cpuBefore;
        event.snapshotsRequested = snapshots;
        observer_(event);
    }
}

void CCaptureWnd::OnShow(const QImage& processed) {
    if (mailbox_.Put(processed)) {
        // No payload: the mailbox's lock hands the frame over.
        QMetaObject::invokeMethod(this, "OnFrameReady", Qt::QueuedConnection);
    }
}

void CCaptureWnd::OnFrameReady() {
    mailbox_.Take();
    update();
}

void CCaptureWnd::OnStatus(CaptureStatus status) {
    switch (status) {
        case CaptureStatus::Running:
            if (starting_) {
                starting_ = false;
                openTimer_.stop();
                graphState_ = kRunning;
                if (!wantRunning_) {
                    SetRunning(false);
                }
                emit captureStarted(S_OK);
            }
            break;
        case CaptureStatus::NoTrueColour:
            FailStart(E_CAPTURE_NO_TRUE_COLOUR);
            break;
        case CaptureStatus::CannotOpen:
            FailStart(E_CAPTURE_CANNOT_OPEN);
            break;
        case CaptureStatus::Lost:
            if (starting_) {
                FailStart(E_CAPTURE_CANNOT_OPEN);
            } else {
                ReleasePipeline();
                emit captureLost(E_CAPTURE_LOST);
            }
            break;
    }
}

void CCaptureWnd::FailStart(HRESULT result) {
    if (!starting_) {
        return;
    }
    starting_ = false;
    openTimer_.stop();
    // The device goes back at once, not at the next stop.
    ReleasePipeline();
    const quint64 generation = generation_;
    if (services_.dialogs) {
        if (result == E_CAPTURE_NO_TRUE_COLOUR) {
            services_.dialogs->MessageBox(
                this, QStringLiteral("您的摄像头不支持24位真色，无法使用Zemra拍照！"),
                QStringLiteral("温馨提示"), MB_OK | MB_ICONINFORMATION);
        } else {
            services_.dialogs->MessageBox(
                this, QStringLiteral("无法打开摄像头， 请检查摄像头是否被占用。"),
                QStringLiteral("无法打开摄像头"), MB_OK | MB_ICONINFORMATION);
        }
    }
    // While the box was up the camera may have been started or stopped again; this outcome is
    // then no longer anyone's.
    if (generation == generation_) {
        emit captureStarted(result);
    }
}

void CCaptureWnd::ReleasePipeline() {
    // The frame on screen holds one of the pipeline's buffers: it goes first.
    mailbox_.Clear();
    pipeline_.reset();
    graphState_ = kStopped;
    update();
}

void CCaptureWnd::timerEvent(QTimerEvent* event) {
    if (event->timerId() == openTimer_.timerId()) {
        openTimer_.stop();
        FailStart(E_CAPTURE_OPEN_TIMEOUT);
        return;
    }
    QWidget::timerEvent(event);
}

void CCaptureWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage frame = mailbox_.Peek();
    if (frame.isNull() || frame.width() <= 0 || frame.height() <= 0) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The whole picture, as large as fits, centred; black bars where the proportions differ.
    QSize scaled = frame.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                       scaled);
    const QRegion bars = QRegion(rect()).subtracted(target);
    for (const QRect& bar : bars) {
        painter.fillRect(bar, Qt::black);
    }
    if (target.size() != frame.size()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    painter.drawImage(target, frame);
}
