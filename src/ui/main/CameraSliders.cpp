// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/CameraSliders.h"

#include <QSlider>

#include <algorithm>
#include <utility>

#include "capture/CameraProperties.h"
#include "platform/Dialogs.h"

// Starts true so the first refusal is reported; WarnUnsupported clears it, and later refusals from
// any CameraSliders stay silent.
bool WarnUnsupportedOnce = true;

CameraSliders::CameraSliders(const std::array<QSlider*, 4>& sliders, CameraProperties& camera,
                             Dialogs& dialogs, QWidget* owner)
    : sliders_(sliders), camera_(camera), dialogs_(dialogs), owner_(owner) {
    for (size_t i = 0; i < sliders_.size(); ++i) {
        // Each lambda keeps its slider's index. settingUp_ keeps positions set by SetUp and Reset
        // from reaching the camera as if the user moved them.
        QObject::connect(sliders_[i], &QSlider::valueChanged, &context_, [this, i] {
            if (!settingUp_) {
                OnMoved(static_cast<int>(i));
            }
        });
    }
}

void CameraSliders::Refresh() {
    const bool available = camera_.CameraAvailable();
    for (size_t i = 0; i < sliders_.size(); ++i) {
        // Without a camera the range counts as NotRunning, so both cases share the branch below.
        const CaptureResult<CameraPropertyRange> range =
            available ? camera_.GetPropertyRange(kProperties[i])
                      : CaptureResult<CameraPropertyRange>{CaptureError::NotRunning};
        if (range.error == CaptureError::NotRunning) {
            // No camera, or none yet: empty sliders that move nothing.
            if (!available) {
                // Waiting positions are dropped only when there is no camera at all; a camera
                // still opening keeps them for the next Refresh.
                waiting_[i].reset();
            }
            SetUp(sliders_[i], 0, 0, 0, true);
            continue;
        }
        // Taking and clearing in one step gives a waiting position to the camera at most once, and
        // drops it even when the range read fails below.
        const std::optional<int> waiting = std::exchange(waiting_[i], std::nullopt);
        if (!range.Ok()) {
            SetUp(sliders_[i], 0, 1, 0, false);
            continue;
        }
        const CameraPropertyRange& r = range.value;
        if (waiting) {
            // A waiting position is kept inside the camera's range: 300 against a range of -64..64
            // sends 64.
            const int wanted = std::clamp(*waiting, r.minimum, r.maximum);
            if (camera_.SetProperty(kProperties[i], wanted) == CaptureError::Unsupported) {
                WarnUnsupported();
            }
        }
        const CaptureResult<int> value = camera_.GetProperty(kProperties[i]);
        // The slider shows the camera's value after any waiting position was sent, or the minimum
        // when it cannot be read.
        SetUp(sliders_[i], r.minimum, r.maximum, value.Ok() ? value.value : r.minimum, true);
    }
}

void CameraSliders::OnMoved(int index) {
    // Nothing is sent without a camera or for an index outside the four sliders.
    if (!camera_.CameraAvailable() || index < 0 || index >= int(sliders_.size())) {
        return;
    }
    const int position = sliders_[index]->value();
    const CaptureError result = camera_.SetProperty(kProperties[index], position);
    if (result == CaptureError::NotRunning) {
        // The camera is opening: it takes the position once it runs.
        waiting_[index] = position;
        return;
    }
    // Any other answer means the camera has run, so nothing waits any more; a failure is reported,
    // at most once per process.
    waiting_[index].reset();
    if (result != CaptureError::None) {
        WarnUnsupported();
    }
}

void CameraSliders::Reset() {
    if (!camera_.CameraAvailable()) {
        return;
    }
    for (size_t i = 0; i < sliders_.size(); ++i) {
        const CaptureResult<CameraPropertyRange> range = camera_.GetPropertyRange(kProperties[i]);
        if (!range.Ok()) {
            continue;
        }
        waiting_[i].reset();
        // The slider moves under the guard so OnMoved is not called; the camera is set directly on
        // the next line.
        settingUp_ = true;
        sliders_[i]->setValue(range.value.defaultValue);
        settingUp_ = false;
        // The result is ignored here, so a refusal while resetting is not reported.
        camera_.SetProperty(kProperties[i], range.value.defaultValue);
    }
}

void CameraSliders::SetUp(QSlider* slider, int minimum, int maximum, int position, bool enabled) {
    // The guard also covers setRange: narrowing the range can clamp the value and emit
    // valueChanged.
    settingUp_ = true;
    slider->setEnabled(enabled);
    slider->setRange(minimum, maximum);
    slider->setValue(position);
    settingUp_ = false;
    slider->update();
}

void CameraSliders::WarnUnsupported() {
    // Once per process, whichever CameraSliders hits the refusal.
    if (!WarnUnsupportedOnce) {
        return;
    }
    WarnUnsupportedOnce = false;
    dialogs_.MessageBox(owner_, QStringLiteral("您的摄像头不支持此参数调节！"),
                        QStringLiteral("温馨提示"), MB_ICONINFORMATION);
}
