// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "platform/CameraWorker.h"
#include "platform/CapturePipeline.h"

typedef struct _GstElement GstElement;
class QObject;

// A camera's source element → format preference → (JPEG decoder) → converter to BGRx → frame
// handlers → sink. The format is chosen once the device is open: raw pictures when the device has
// them at the preferred size, JPEG when only that does, otherwise whatever raw or JPEG it offers.
class GstCapturePipeline : public CapturePipeline {
  public:
    // Takes the source element (a floating reference is sunk). v4l2Path names the device node
    // whose controls adjust the picture; empty when the source itself offers a colour balance
    // or nothing.
    GstCapturePipeline(GstElement* source, const QString& deviceId, const QByteArray& v4l2Path);
    ~GstCapturePipeline() override;
    GstCapturePipeline(const GstCapturePipeline&) = delete;
    GstCapturePipeline& operator=(const GstCapturePipeline&) = delete;

    void Start(FrameHandler onFrame, ShowHandler onShow, StatusHandler onStatus, int preferredWidth,
               int preferredHeight, int preferredFps) override;
    void SetRunning(bool run) override;
    CameraControls* Controls() override;
    QString DeviceId() const override;

    // User-interface thread: a status from the pipeline's own threads, passed to the handler.
    // After a failure nothing more is passed on.
    void Deliver(CaptureStatus status);

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
    QObject* relay_;
    CameraWorker worker_;
    StatusHandler onStatus_;
    bool started_ = false;
    bool failed_ = false;
};
