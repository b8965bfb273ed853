// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>

#include <memory>
#include <thread>

#include "platform/VideoDevices.h"

class ThreadRelay;

// The video input devices of this machine: V4L2 cameras, and the test cameras when
// ZEMRA_TEST_CAMERA=1. The first look runs in the background, since opening each device to ask
// for its formats can take a while; arrivals and removals come from the device providers' own
// threads and reach the watcher as posted messages.
class GstVideoDevices : public VideoDevices {
  public:
    GstVideoDevices();
    ~GstVideoDevices() override;
    GstVideoDevices(const GstVideoDevices&) = delete;
    GstVideoDevices& operator=(const GstVideoDevices&) = delete;

    QList<VideoDevice> Devices() const override;
    bool Listed() const override;
    void WhenListed(QObject* context, std::function<void()> done) override;
    void Watch(QObject* receiver) override;
    std::unique_ptr<CapturePipeline> Open(const QString& deviceId) override;

    struct State;

  private:
    void OnListed();
    void OnChange(int message, const QString& deviceId);

    std::shared_ptr<State> state_;
    ThreadRelay* relay_;
    std::thread looker_;
    QPointer<QObject> receiver_;
    struct Waiter {
        QPointer<QObject> context;
        std::function<void()> done;
    };
    QList<Waiter> waiters_;
};
