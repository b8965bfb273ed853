// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/FrameGrabberCB.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>

#include "imaging/FrameListSource.h"
#include "imaging/FramePass.h"
#include "imaging/PhotoCapturedEvent.h"
#include "imaging/PlayableScene.h"
#include "skin/ImageWrapper.h"

namespace {

// Milliseconds of the steady clock cut to 32 bits. The count wraps after about 49.7 days, but
// AdvanceOverlay compares ticks by unsigned subtraction, so the time elapsed across a wrap still
// comes out right.
quint32 MonotonicTickMs() {
    using namespace std::chrono;
    return static_cast<quint32>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The processed frame as an opaque 32-bit ARGB picture; null when memory is short.
QImage CopyFrame(const uchar* bgrx, int width, int height, int strideBytes) {
    // Each 32-bit BGRx word read on a little-endian machine is 0xxxRRGGBB, which is the word
    // layout of Format_ARGB32. The rows can therefore be copied word by word, with only the top
    // byte forced.
    QImage copy(width, height, QImage::Format_ARGB32);
    // A null image goes back to BufferCB, which still posts the event, with no photo in it.
    if (copy.isNull()) {
        return copy;
    }
    for (int y = 0; y < height; ++y) {
        const auto* in =
            reinterpret_cast<const quint32*>(bgrx + static_cast<size_t>(y) * strideBytes);
        auto* out = reinterpret_cast<quint32*>(copy.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The alpha byte is set here because ApplyFrameEffects returns without touching the
            // frame when no effect is on, and then the x bytes still hold whatever the camera
            // wrote.
            out[x] = in[x] | 0xFF000000u;
        }
    }
    return copy;
}

}  // namespace

// The lock guards the scene and its shown frame for as long as a frame is being drawn. The
// single-value settings are atomics, so the user-interface thread can change them without waiting
// for a frame.
struct CFrameGrabberCB::State {
    // Under the lock.
    std::mutex lock;
    bool mirror = false;
    std::unique_ptr<PlayableScene> scene;
    SceneFrame shown;  // the scene's frame on screen
    // The tick at which the shown frame appeared; its delay is counted from here.
    quint32 lastChangeMs = 0;

    // Without the lock.
    std::atomic<quint32> tint{0};
    std::atomic<int> grayscale{0};
    // 1 while a photo is requested. Only the callback that swaps it back to 0 makes the copy.
    std::atomic<int> snapshot{0};
    std::atomic<QObject*> notify{nullptr};
    std::function<quint32()> tickMs = MonotonicTickMs;

    // Steps an animated scene on by at most one frame once the shown frame's delay has passed.
    // A frame not decoded yet in time is taken by a later camera frame; until then the shown
    // one stays.
    void AdvanceOverlay() {
        // A still scene has no source for further frames, so it never advances.
        if (!scene || !scene->next) {
            return;
        }
        const quint32 now = tickMs();
        // Delays are in centiseconds, so they are multiplied by 10 to get milliseconds. For
        // example, a delay of 7 lets the frame change on the first camera frame more than 70 ms
        // after lastChangeMs. A negative delay counts as 0, so it changes on the next camera frame
        // with a later tick. When TakeNext has nothing ready, lastChangeMs stays, and the next
        // camera frame tries again.
        if (now - lastChangeMs > 10 * static_cast<quint32>(std::max(0, shown.delayCs)) &&
            scene->next->TakeNext(shown)) {
            lastChangeMs = now;
        }
    }
};

CFrameGrabberCB::CFrameGrabberCB() : state_(std::make_unique<State>()) {}
CFrameGrabberCB::~CFrameGrabberCB() = default;

void CFrameGrabberCB::BufferCB(double, uchar* bgrx, int width, int height, int strideBytes) {
    // Frames that are empty, or whose stride cannot hold width four-byte pixels, are dropped
    // before the lock is taken.
    if (bgrx == nullptr || width <= 0 || height <= 0 || strideBytes < width * 4) {
        return;
    }
    State& s = *state_;
    // The lock is held through the whole pass, because the overlay pointer below points into
    // s.shown. SwapScene cannot free that frame until the pass ends.
    std::lock_guard<std::mutex> hold(s.lock);
    FrameEffects effects;
    effects.grayscale = s.grayscale.load(std::memory_order_relaxed) != 0;
    effects.mirror = s.mirror;
    effects.tintArgb = s.tint.load(std::memory_order_relaxed);
    if (s.scene) {
        s.AdvanceOverlay();
        // The pointer is valid only while the lock is held.
        effects.overlay = &s.shown.image;
    }
    ApplyFrameEffects(bgrx, width, height, strideBytes, effects);

    QObject* notify = s.notify.load(std::memory_order_acquire);
    // The compare-exchange turns 1 into 0, so one frame serves every request made before it. While
    // notify is null the exchange is skipped, so the request stays pending.
    int wanted = 1;
    if (notify != nullptr && s.snapshot.compare_exchange_strong(wanted, 0)) {
        QImage copy = CopyFrame(bgrx, width, height, strideBytes);
        std::unique_ptr<ImageWrapper> photo;
        if (!copy.isNull()) {
            // A failed copy still produces an event, with a null photo, so the window learns that
            // the capture failed.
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
    // SceneOf converts the frames on this thread. The old scene returned by SwapScene is destroyed
    // at the end of this statement, outside the lock.
    SwapScene(overlay ? FrameListSource::SceneOf(*overlay) : nullptr);
}

std::unique_ptr<PlayableScene> CFrameGrabberCB::SwapScene(std::unique_ptr<PlayableScene> scene) {
    State& s = *state_;
    SceneFrame previousFrame;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        std::swap(s.scene, scene);
        previousFrame = std::move(s.shown);
        // The new scene's first frame is moved in, and the clock restarts, so that frame gets its
        // full delay. Without a scene, shown becomes an empty frame.
        s.shown = s.scene ? std::move(s.scene->first) : SceneFrame();
        s.lastChangeMs = s.tickMs();
    }
    // The frames that go are freed outside the lock, so the streaming thread does not wait.
    return scene;
}

void CFrameGrabberCB::SetTint(quint32 argb) {
    state_->tint.store(argb, std::memory_order_relaxed);
}

void CFrameGrabberCB::SetGrayscale(bool on) {
    state_->grayscale.store(on ? 1 : 0, std::memory_order_relaxed);
}

void CFrameGrabberCB::RequestSnapshot() {
    // Setting 1 when it is already 1 changes nothing, which is how repeated requests merge.
    state_->snapshot.exchange(1);
}

void CFrameGrabberCB::SetNotifyWindow(QObject* window) {
    state_->notify.store(window, std::memory_order_release);
}

void CFrameGrabberCB::SetTickSource(std::function<quint32()> tickMs) {
    std::lock_guard<std::mutex> hold(state_->lock);
    // An empty function falls back to the monotonic clock, so AdvanceOverlay always has a clock to
    // call. The lock is taken because AdvanceOverlay calls tickMs under it.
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
    return state_->scene != nullptr;
}
