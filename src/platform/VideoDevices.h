// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CapturePipeline;
class QObject;

// One video input device: the stable id config.ini stores, and the name a person reads.
struct VideoDevice {
    QString id;
    QString friendlyName;
};

// Video input devices: listing, watching for arrival and removal, opening a capture pipeline.
// Every call is made on the user-interface thread; nothing here waits on a device.
class VideoDevices {
  public:
    virtual ~VideoDevices() = default;

    // The devices present now, in a stable order. Empty until the first look has finished.
    virtual QList<VideoDevice> Devices() const = 0;
    // True once the first look for devices has finished.
    virtual bool Listed() const = 0;
    // Runs done on context's thread once the first look has finished (later, never inside this
    // call). Nothing runs if context is gone by then.
    virtual void WhenListed(QObject* context, std::function<void()> done) = 0;
    // From now on posts WM_DEVICE_ARRIVED and WM_DEVICE_REMOVED (as DeviceChangeEvent) to the
    // receiver for every device that comes or goes. One receiver at a time; null stops watching.
    virtual void Watch(QObject* receiver) = 0;
    // A pipeline for the device with this id (compared ignoring case), not yet started; null when
    // no such device is present.
    virtual std::unique_ptr<CapturePipeline> Open(const QString& deviceId) = 0;
};
