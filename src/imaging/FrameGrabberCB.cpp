#include "imaging/FrameGrabberCB.h"

#include "skin/ImageWrapper.h"

// Placeholder until the frame pipeline lands: frames pass through unchanged.
struct CFrameGrabberCB::State {};

CFrameGrabberCB::CFrameGrabberCB() : state_(std::make_unique<State>()) {}
CFrameGrabberCB::~CFrameGrabberCB() = default;

void CFrameGrabberCB::BufferCB(double, uchar*, int, int, int) {}
void CFrameGrabberCB::SetMirror(bool) {}
void CFrameGrabberCB::SetOverlay(std::unique_ptr<ImageWrapper>) {}
void CFrameGrabberCB::SetTint(quint32) {}
void CFrameGrabberCB::SetGrayscale(bool) {}
void CFrameGrabberCB::RequestSnapshot() {}
void CFrameGrabberCB::SetNotifyWindow(QObject*) {}
