#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "support/FakeServices.h"
#include "support/WaitFor.h"

#include <ostream>

class CCaptureWnd;

// Readable strings in assertion messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
class GstVideoDevices;

// Runs the event loop until done() holds or timeoutMs passed; returns done().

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

// Ids of the devices listed now.
QStringList DeviceIds(const GstVideoDevices& devices);
