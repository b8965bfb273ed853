#pragma once

#include <QtGlobal>

#include <memory>

class ImageWrapper;  // skin/ImageWrapper.h
class QObject;

// The frame callback of the capture pipeline: processes every camera frame in place on the
// streaming thread and hands a copy to the main window when a photo was requested.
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
    void SetOverlay(std::unique_ptr<ImageWrapper> overlay);
    void SetTint(quint32 argb);
    void SetGrayscale(bool on);
    void RequestSnapshot();
    // Receives WM_PHOTO_CAPTURED; set once before any frame flows.
    void SetNotifyWindow(QObject* window);

  private:
    struct State;
    std::unique_ptr<State> state_;
};
