// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <functional>

class CameraControls;

// One frame on its way to the screen, handed to the frame handler to be processed in place:
// 32-bit BGRx (QImage::Format_RGB32 on this byte order), rows top-down. The image is valid only
// during the handler's call.
struct CaptureFrame {
    QImage image;
    // Running time of the pipeline when the frame entered it, in seconds; negative if unknown.
    double sampleTimeSec = 0.0;
    // Seconds from entering the pipeline to reaching the frame handler.
    double ageSec = 0.0;
};

// How a pipeline is doing, reported on the user-interface thread.
enum class CaptureStatus {
    Running,       // the first frame has arrived
    NoTrueColour,  // the camera's pictures cannot be turned into true colour
    CannotOpen,    // the device could not be opened or started (in use, gone, refused)
    Lost,          // a running pipeline failed; it has stopped
};

// A camera opened into a pipeline: source, format preference, converter, frame handler.
// Every call is made on the user-interface thread and returns without waiting for the device:
// state changes run on a worker of the pipeline's own.
class CapturePipeline {
  public:
    // Streaming thread, once per frame, in order: first the frame to process in place, then the
    // processed frame to show, as an image that keeps the pipeline's buffer (read-only) for as
    // long as any copy of it lives.
    using FrameHandler = std::function<void(CaptureFrame& frame)>;
    using ShowHandler = std::function<void(const QImage& processed)>;
    // User-interface thread.
    using StatusHandler = std::function<void(CaptureStatus status)>;

    // Stops streaming and hands the device back; returns once no handler runs any more, without
    // waiting for the device itself to close.
    virtual ~CapturePipeline() = default;

    // Opens the device and starts streaming. Frames are asked for at the preferred size and rate
    // and taken at whatever the device offers otherwise. Called once.
    virtual void Start(FrameHandler onFrame, ShowHandler onShow, StatusHandler onStatus,
                       int preferredWidth, int preferredHeight, int preferredFps) = 0;
    // Pauses or resumes streaming; a failure is reported as Lost.
    virtual void SetRunning(bool run) = 0;
    // The picture adjustments of the device, or null when it has none. Valid once Running was
    // reported, until the pipeline is destroyed.
    virtual CameraControls* Controls() = 0;
    virtual QString DeviceId() const = 0;
};
