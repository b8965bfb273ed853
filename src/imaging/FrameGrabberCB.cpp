#include "imaging/FrameGrabberCB.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>

#include "imaging/FramePass.h"
#include "imaging/PhotoCapturedEvent.h"
#include "skin/ImageWrapper.h"

namespace {

quint32 MonotonicTickMs() {
    using namespace std::chrono;
    return static_cast<quint32>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The processed frame as an opaque 32-bit ARGB picture; null when memory is short.
QImage CopyFrame(const uchar* bgrx, int width, int height, int strideBytes) {
    QImage copy(width, height, QImage::Format_ARGB32);
    if (copy.isNull()) {
        return copy;
    }
    for (int y = 0; y < height; ++y) {
        const auto* in =
            reinterpret_cast<const quint32*>(bgrx + static_cast<size_t>(y) * strideBytes);
        auto* out = reinterpret_cast<quint32*>(copy.scanLine(y));
        for (int x = 0; x < width; ++x) {
            out[x] = in[x] | 0xFF000000u;
        }
    }
    return copy;
}

}  // namespace

struct CFrameGrabberCB::State {
    // Under the lock.
    std::mutex lock;
    bool mirror = false;
    std::unique_ptr<ImageWrapper> overlay;
    int overlayFrames = 0;
    int nextFrame = 0;
    QList<int> delaysCs;
    quint32 lastChangeMs = 0;

    // Without the lock.
    std::atomic<quint32> tint{0};
    std::atomic<int> grayscale{0};
    std::atomic<int> snapshot{0};
    std::atomic<QObject*> notify{nullptr};
    std::function<quint32()> tickMs = MonotonicTickMs;

    // Steps an animated scene on by at most one frame once the shown frame's delay has passed.
    void AdvanceOverlay() {
        if (overlayFrames <= 1) {
            return;
        }
        const int shown = (nextFrame + overlayFrames - 1) % overlayFrames;
        // A scene without delays steps on with every camera frame.
        const quint32 delayCs =
            shown < delaysCs.size() ? static_cast<quint32>(std::max(0, delaysCs.at(shown))) : 0;
        const quint32 now = tickMs();
        if (now - lastChangeMs > 10 * delayCs) {
            lastChangeMs = now;
            overlay->SelectActiveFrame(nextFrame);
            nextFrame = (nextFrame + 1) % overlayFrames;
        }
    }
};

CFrameGrabberCB::CFrameGrabberCB() : state_(std::make_unique<State>()) {}
CFrameGrabberCB::~CFrameGrabberCB() = default;

void CFrameGrabberCB::BufferCB(double, uchar* bgrx, int width, int height, int strideBytes) {
    if (bgrx == nullptr || width <= 0 || height <= 0 || strideBytes < width * 4) {
        return;
    }
    State& s = *state_;
    std::lock_guard<std::mutex> hold(s.lock);
    FrameEffects effects;
    effects.grayscale = s.grayscale.load(std::memory_order_relaxed) != 0;
    effects.mirror = s.mirror;
    effects.tintArgb = s.tint.load(std::memory_order_relaxed);
    if (s.overlay) {
        s.AdvanceOverlay();
        effects.overlay = &s.overlay->image();
    }
    ApplyFrameEffects(bgrx, width, height, strideBytes, effects);

    QObject* notify = s.notify.load(std::memory_order_acquire);
    int wanted = 1;
    if (notify != nullptr && s.snapshot.compare_exchange_strong(wanted, 0)) {
        QImage copy = CopyFrame(bgrx, width, height, strideBytes);
        std::unique_ptr<ImageWrapper> photo;
        if (!copy.isNull()) {
            photo = std::make_unique<ImageWrapper>(std::move(copy));
        }
        PostMessage(notify, std::make_unique<PhotoCapturedEvent>(std::move(photo)));
    }
}

void CFrameGrabberCB::SetMirror(bool on) {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->mirror = on;
}

void CFrameGrabberCB::SetOverlay(std::unique_ptr<ImageWrapper> overlay) {
    // Frames are brought into the drawing format here, before the streaming thread sees them.
    if (overlay && overlay->IsNull()) {
        overlay.reset();
    }
    int frames = 0;
    QList<int> delaysCs;
    if (overlay) {
        frames = overlay->FrameCount();
        for (int i = 0; i < frames; ++i) {
            overlay->SelectActiveFrame(i);
            if (overlay->image().format() != QImage::Format_ARGB32) {
                overlay->image() = overlay->image().convertToFormat(QImage::Format_ARGB32);
            }
        }
        overlay->SelectActiveFrame(0);
        delaysCs = overlay->FrameDelaysCs();
    }
    State& s = *state_;
    std::unique_ptr<ImageWrapper> previous;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        previous = std::move(s.overlay);
        s.overlay = std::move(overlay);
        s.overlayFrames = frames;
        s.nextFrame = 0;
        s.delaysCs = std::move(delaysCs);
        if (frames > 1) {
            s.lastChangeMs = s.tickMs();
            s.nextFrame = 1;
        }
    }
    // The old scene is freed outside the lock, so the streaming thread does not wait for it.
}

void CFrameGrabberCB::SetTint(quint32 argb) {
    state_->tint.store(argb, std::memory_order_relaxed);
}

void CFrameGrabberCB::SetGrayscale(bool on) {
    state_->grayscale.store(on ? 1 : 0, std::memory_order_relaxed);
}

void CFrameGrabberCB::RequestSnapshot() {
    state_->snapshot.exchange(1);
}

void CFrameGrabberCB::SetNotifyWindow(QObject* window) {
    state_->notify.store(window, std::memory_order_release);
}

void CFrameGrabberCB::SetTickSource(std::function<quint32()> tickMs) {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->tickMs = tickMs ? std::move(tickMs) : MonotonicTickMs;
}

bool CFrameGrabberCB::Mirror() const {
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->mirror;
}

quint32 CFrameGrabberCB::Tint() const {
    return state_->tint.load(std::memory_order_relaxed);
}

bool CFrameGrabberCB::Grayscale() const {
    return state_->grayscale.load(std::memory_order_relaxed) != 0;
}

bool CFrameGrabberCB::HasOverlay() const {
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->overlay != nullptr;
}
