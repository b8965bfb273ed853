// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

#include "capture/CaptureResult.h"
#include "capture/CaptureSession.h"
#include "support/FakeServices.h"
#include "support/WaitFor.h"

class GstVideoDevices;

// Opening a camera takes a while on a busy machine and under the sanitizers.
constexpr int kCameraTimeoutMs = 15000;

// Readable values in assertion messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
void PrintTo(CaptureError error, std::ostream* out);

// Records the device notifications posted to it.
class DeviceChangeRecorder : public QObject {
  public:
    struct Change {
        int message;
        QString deviceId;
    };
    QList<Change> changes;

  protected:
    bool event(QEvent* event) override;
};

// Keeps the photos the frame callback hands over (a null image for an empty one).
class PhotoReceiver : public QObject {
  public:
    QList<QImage> photos;

  protected:
    bool event(QEvent* event) override;
};

// Services with the real device list over the test cameras (reset to the default camera alone)
// and the doubles for the rest; the settings store is reset too.
struct CaptureServices {
    CaptureServices();
    ~CaptureServices();

    FakeServices fake;
    GstVideoDevices* devices;  // owned by fake.services
    // Waits for the first device listing.
    bool WaitListed();
};

// What a session's frame observer saw, shared with the streaming thread; while keepPictures
// holds, a copy of each processed frame too, by its index.
struct FrameLog {
    std::mutex lock;
    std::vector<CaptureSession::FrameEvent> events;
    std::map<int, QImage> pictures;
    std::atomic<bool> keepPictures{false};

    void Add(const CaptureSession::FrameEvent& event);
    int Count();
    std::vector<CaptureSession::FrameEvent> Copy();
    QImage PictureAt(int index);
};

// Ids of the devices listed now.
QStringList DeviceIds(const GstVideoDevices& devices);

// The same picture, pixel for pixel (colour only: the unused byte of a camera frame is ignored).
bool SamePicture(const QImage& a, const QImage& b);
