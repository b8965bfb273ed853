// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/V4l2Controls.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Maps the program's property numbers to V4L2 control ids; 0 marks a property with no control,
// which Query turns into failure.
unsigned ControlOfProperty(int property) {
    switch (property) {
        case kCameraBrightness:
            return V4L2_CID_BRIGHTNESS;
        case kCameraContrast:
            return V4L2_CID_CONTRAST;
        case kCameraHue:
            return V4L2_CID_HUE;
        case kCameraSaturation:
            return V4L2_CID_SATURATION;
        case kCameraSharpness:
            return V4L2_CID_SHARPNESS;
        default:
            return 0;
    }
}

int SystemIoctl(int fd, unsigned long request, void* argument) {
    return ::ioctl(fd, request, argument);
}

}  // namespace

std::unique_ptr<V4l2Controls> V4l2Controls::Open(const QByteArray& devicePath) {
    if (devicePath.isEmpty()) {
        return nullptr;
    }
    // Non-blocking, so the open does not wait on the device; close-on-exec keeps the node out of
    // child processes.
    const int fd = ::open(devicePath.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<V4l2Controls>(fd);
}

// A null ioctlFunction falls back to the real ioctl, so only a scripted driver needs to pass one.
V4l2Controls::V4l2Controls(int fd, IoctlFunction ioctlFunction)
    : fd_(fd), ioctl_(ioctlFunction ? std::move(ioctlFunction) : IoctlFunction(SystemIoctl)) {}

V4l2Controls::~V4l2Controls() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int V4l2Controls::Call(unsigned long request, void* argument) {
    int result;
    // A call interrupted by a signal is repeated; any other failure is returned with errno as the
    // call left it.
    do {
        result = ioctl_(fd_, request, argument);
    } while (result == -1 && errno == EINTR);
    return result;
}

bool V4l2Controls::Query(int property, unsigned* id, CameraPropertyRange* range) {
    const unsigned control = ControlOfProperty(property);
    if (control == 0) {
        return false;
    }
    // Every Get and Set queries the control first, so a control the driver reports disabled or not
    // an integer is refused before it is read or written.
    v4l2_queryctrl query{};
    query.id = control;
    // A disabled control, or one that is not a plain number, is not adjustable from a slider.
    if (Call(VIDIOC_QUERYCTRL, &query) != 0 || (query.flags & V4L2_CTRL_FLAG_DISABLED) != 0 ||
        query.type != V4L2_CTRL_TYPE_INTEGER) {
        return false;
    }
    *id = control;
    // range is optional: Get and Set pass null and want only the id.
    if (range != nullptr) {
        range->minimum = query.minimum;
        range->maximum = query.maximum;
        range->defaultValue = query.default_value;
    }
    return true;
}

bool V4l2Controls::GetRange(int property, CameraPropertyRange* range) {
    unsigned id = 0;
    // A null range is refused before any device call.
    return range != nullptr && Query(property, &id, range);
}

bool V4l2Controls::Get(int property, int* value) {
    unsigned id = 0;
    if (value == nullptr || !Query(property, &id, nullptr)) {
        return false;
    }
    v4l2_control control{};
    control.id = id;
    if (Call(VIDIOC_G_CTRL, &control) != 0) {
        return false;
    }
    *value = control.value;
    return true;
}

bool V4l2Controls::Set(int property, int value) {
    unsigned id = 0;
    if (!Query(property, &id, nullptr)) {
        return false;
    }
    v4l2_control control{};
    control.id = id;
    // The value is passed as given; whether it fits the range is left to the driver, whose answer
    // is the result.
    control.value = value;
    return Call(VIDIOC_S_CTRL, &control) == 0;
}
