#include "ui/main/CameraSliders.h"

#include <QSlider>

#include "capture/CameraAvailable.h"
#include "capture/CaptureWnd.h"
#include "platform/Dialogs.h"

bool WarnUnsupportedOnce = true;

HRESULT CaptureWndProperties::GetPropertyRange(long property, long* minimum, long* maximum,
                                               long* defaultValue) {
    return captureWnd_.GetPropertyRange(property, minimum, maximum, defaultValue);
}

HRESULT CaptureWndProperties::GetProperty(long property, long* value) {
    return captureWnd_.GetProperty(property, value);
}

HRESULT CaptureWndProperties::SetProperty(long property, long value) {
    return captureWnd_.SetProperty(property, value);
}

CameraSliders::CameraSliders(const std::array<QSlider*, 4>& sliders, CameraProperties& camera,
                             Dialogs& dialogs, QWidget* owner)
    : sliders_(sliders), camera_(camera), dialogs_(dialogs), owner_(owner) {
    for (size_t i = 0; i < sliders_.size(); ++i) {
        QObject::connect(sliders_[i], &QSlider::valueChanged, &context_, [this, i] {
            if (!settingUp_) {
                OnMoved(static_cast<int>(i), CameraAvailable.load());
            }
        });
    }
}

void CameraSliders::Refresh(bool cameraAvailable) {
    for (size_t i = 0; i < sliders_.size(); ++i) {
        if (!cameraAvailable) {
            SetUp(sliders_[i], 0, 0, 0, true);
            continue;
        }
        long minimum = 0;
        long maximum = 0;
        long value = 0;
        const HRESULT range = camera_.GetPropertyRange(kProperties[i], &minimum, &maximum, nullptr);
        if (Failed(range)) {
            SetUp(sliders_[i], 0, 1, 0, false);
            continue;
        }
        if (Failed(camera_.GetProperty(kProperties[i], &value))) {
            value = minimum;
        }
        SetUp(sliders_[i], int(minimum), int(maximum), int(value), true);
    }
}

void CameraSliders::OnMoved(int index, bool cameraAvailable) {
    if (!cameraAvailable || index < 0 || index >= int(sliders_.size())) {
        return;
    }
    const HRESULT result = camera_.SetProperty(kProperties[index], sliders_[index]->value());
    if (Failed(result) && WarnUnsupportedOnce) {
        WarnUnsupportedOnce = false;
        dialogs_.MessageBox(owner_, QStringLiteral("您的摄像头不支持此参数调节！"),
                            QStringLiteral("温馨提示"), MB_ICONINFORMATION);
    }
}

void CameraSliders::Reset(bool cameraAvailable) {
    if (!cameraAvailable) {
        return;
    }
    for (size_t i = 0; i < sliders_.size(); ++i) {
        long minimum = 0;
        long maximum = 0;
        long defaultValue = 0;
        if (Failed(camera_.GetPropertyRange(kProperties[i], &minimum, &maximum, &defaultValue))) {
            continue;
        }
        settingUp_ = true;
        sliders_[i]->setValue(int(defaultValue));
        settingUp_ = false;
        camera_.SetProperty(kProperties[i], defaultValue);
    }
}

void CameraSliders::SetUp(QSlider* slider, int minimum, int maximum, int position, bool enabled) {
    settingUp_ = true;
    slider->setEnabled(enabled);
    slider->setRange(minimum, maximum);
    slider->setValue(position);
    settingUp_ = false;
    slider->update();
}
