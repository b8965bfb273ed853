// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class ImageWrapper;  // skin/ImageWrapper.h
class QObject;
struct PlayableScene;  // imaging/PlayableScene.h

// The frame callback of the capture pipeline: processes every camera frame in place on the
// streaming thread and hands a copy to the main window when a photo was requested.
//
// Threads: one lock serialises the callback with SetMirror and SetOverlay (a scene is never
// replaced while it is being drawn, so every frame shows exactly one scene); tint and grayscale
// are single 32-bit values read without the lock (a change shows from the next frame); the
// snapshot request is exchanged atomically. An animated scene's next frame is taken from its
// source only when ready: the callback never waits for a frame to be decoded.
class CFrameGrabberCB {
  public:
    CFrameGrabberCB();
    ~CFrameGrabberCB();
    CFrameGrabberCB(const CFrameGrabberCB&) = delete;
    CFrameGrabberCB& operator=(const CFrameGrabberCB&) = delete;

    // Streaming thread: one 32-bit BGRx frame (bytes B, G, R, x per pixel, rows top-down).
    void BufferCB(double sampleTimeSec, uchar* bgrx, int width, int height, int strideBytes);

    // User-interface thread.
    void SetMirror(bool on);
    // Takes ownership of the scene (or none). An animated scene starts at its first frame. Its
    // frames are brought into the drawing format on the calling thread, and the scene it
    // replaces is destroyed there.
    void SetOverlay(std::unique_ptr<ImageWrapper> overlay);
    // The same for a scene already prepared, at once: returns the scene it replaces, for the
    // caller to destroy where that does not hold anybody up.
    std::unique_ptr<PlayableScene> SwapScene(std::unique_ptr<PlayableScene> scene);
    void SetTint(quint32 argb);
    void SetGrayscale(bool on);
    // The next frame is posted to the notify window; requests before that frame merge into one.
    void RequestSnapshot();
    // Receives WM_PHOTO_CAPTURED (a PhotoCapturedEvent); set once before any frame flows.
    void SetNotifyWindow(QObject* window);

    // The millisecond clock that times an animated scene (a monotonic clock unless replaced;
    // tests step their own). Set before frames flow.
    void SetTickSource(std::function<quint32()> tickMs);

    bool Mirror() const;
    quint32 Tint() const;
    bool Grayscale() const;
    bool HasOverlay() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};
