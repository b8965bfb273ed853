// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

#include "platform/CameraControls.h"

// The picture adjustments of a V4L2 camera, through the controls of its device node. The node is
// opened a second time beside the streaming pipeline, which V4L2 allows.
class V4l2Controls : public CameraControls {
  public:
    // The device-control call, ioctl(2) by default; replaceable to script a driver.
    using IoctlFunction = std::function<int(int fd, unsigned long request, void* argument)>;

    // Opens the node read-write; null when it cannot be opened.
    static std::unique_ptr<V4l2Controls> Open(const QByteArray& devicePath);

    // Takes ownership of fd (closed by the destructor when not negative).
    explicit V4l2Controls(int fd, IoctlFunction ioctlFunction = {});
    ~V4l2Controls() override;
    V4l2Controls(const V4l2Controls&) = delete;
    V4l2Controls& operator=(const V4l2Controls&) = delete;

    bool GetRange(int property, CameraPropertyRange* range) override;
    bool Get(int property, int* value) override;
    bool Set(int property, int value) override;

  private:
    int Call(unsigned long request, void* argument);
    // The control behind a property, when the driver offers it as an adjustable number.
    bool Query(int property, unsigned* id, CameraPropertyRange* range);

    int fd_;
    IoctlFunction ioctl_;
};
