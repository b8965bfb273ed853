// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureTestSupport.h"

#include <QCoreApplication>

#include "base/Settings.h"
#include "imaging/PhotoCapturedEvent.h"
#include "platform/DeviceChangeEvent.h"
#include "platform/GstVideoDevices.h"
#include "platform/TestCameras.h"
#include "skin/ImageWrapper.h"

// The table is indexed by the enum's underlying value, so its names must stay in the enum's
// declaration order; a value past the end of the table prints "?".
void PrintTo(CaptureError error, std::ostream* out) {
    static const char* const kNames[] = {"None",       "NoDevice",    "NoTrueColour",
                                         "CannotOpen", "OpenTimeout", "Lost",
                                         "Aborted",    "NotRunning",  "Unsupported"};
    // Converting to size_t turns a negative value into a very large index, which also fails the
    // bounds check and prints "?".
    const auto index = static_cast<size_t>(error);
    *out << (index < std::size(kNames) ? kNames[index] : "?");
}

// Each DeviceChangeEvent is appended in the order it is delivered and reported as handled; every
// other event goes on to QObject.
bool DeviceChangeRecorder::event(QEvent* event) {
    if (auto* change = dynamic_cast<DeviceChangeEvent*>(event)) {
        changes.append({change->message(), change->deviceId()});
        return true;
    }
    return QObject::event(event);
}

bool PhotoReceiver::event(QEvent* event) {
    if (auto* captured = dynamic_cast<PhotoCapturedEvent*>(event)) {
        // TakePhoto moves the photo out of the event; when none comes back a null QImage is still
        // appended, so photos keeps one entry per delivered event.
        std::unique_ptr<ImageWrapper> photo = captured->TakePhoto();
        photos.append(photo ? photo->image() : QImage());
        return true;
    }
    return QObject::event(event);
}

// The environment variable is set before the device list is built, and settings and test cameras
// are reset, so each test starts from the default camera alone.
CaptureServices::CaptureServices() {
    qputenv("ZEMRA_TEST_CAMERA", "1");
    ResetSettings();
    ReleaseHangingTestCameras();
    ResetTestCameras();
    // The raw pointer is taken before the move; it stays valid while fake.services owns the same
    // object.
    auto owned = std::make_unique<GstVideoDevices>();
    devices = owned.get();
    fake.services.video = std::move(owned);
}

CaptureServices::~CaptureServices() {
    // Let any test camera still hanging in its opening go, so its worker can end.
    ReleaseHangingTestCameras();
}

// Polls Listed() through WaitFor with its default timeout; false means the first listing did not
// finish in time.
bool CaptureServices::WaitListed() {
    return WaitFor([this] { return devices->Listed(); });
}

// Runs on the streaming thread. The picture key is the event's index before the push, so the third
// frame (size 2) is stored as pictures[2] and matches events[2]. The QImage built over bgrx does
// not own those pixels, so copy() is needed to keep them after the callback returns.
void FrameLog::Add(const CaptureSession::FrameEvent& event) {
    std::lock_guard<std::mutex> guard(lock);
    if (keepPictures.load()) {
        pictures[static_cast<int>(events.size())] =
            QImage(event.bgrx, event.width, event.height, event.strideBytes, QImage::Format_RGB32)
                .copy();
    }
    events.push_back(event);
}

// Takes the lock because the streaming thread may be adding frames at the same moment.
int FrameLog::Count() {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(events.size());
}

// Returns a snapshot made under the lock, so the caller can walk it without holding the lock.
std::vector<CaptureSession::FrameEvent> FrameLog::Copy() {
    std::lock_guard<std::mutex> guard(lock);
    return events;
}

// Indices logged while keepPictures was false have no entry and give a null QImage.
QImage FrameLog::PictureAt(int index) {
    std::lock_guard<std::mutex> guard(lock);
    const auto found = pictures.find(index);
    return found != pictures.end() ? found->second : QImage();
}

QStringList DeviceIds(const GstVideoDevices& devices) {
    QStringList ids;
    for (const VideoDevice& device : devices.Devices()) {
        ids.append(device.id);
    }
    return ids;
}

// Null images or different sizes are never the same. Both sides are converted to RGB32 so formats
// do not matter, and the mask drops the top byte: 0xFF1E8C32 against 0x001E8C32 XORs to
// 0xFF000000, masks to 0 and counts as equal.
bool SamePicture(const QImage& a, const QImage& b) {
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        return false;
    }
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            if ((l[x] ^ r[x]) & 0x00FFFFFFu) {
                return false;
            }
        }
    }
    return true;
}
