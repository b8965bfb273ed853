#pragma once

#include <QObject>
#include <QString>

#include <array>

#include "capture/CaptureResult.h"

class CCaptureWnd;
class Dialogs;
class QSlider;
class QWidget;

// The camera's picture adjustments as the sliders use them (properties 0 brightness,
// 1 contrast, 3 saturation, 4 sharpness).
class CameraProperties {
  public:
    virtual ~CameraProperties() = default;
    virtual HRESULT GetPropertyRange(long property, long* minimum, long* maximum,
                                     long* defaultValue) = 0;
    virtual HRESULT GetProperty(long property, long* value) = 0;
    virtual HRESULT SetProperty(long property, long value) = 0;
};

// The adjustments of the camera the capture window runs.
class CaptureWndProperties : public CameraProperties {
  public:
    explicit CaptureWndProperties(CCaptureWnd& captureWnd) : captureWnd_(captureWnd) {}
    HRESULT GetPropertyRange(long property, long* minimum, long* maximum,
                             long* defaultValue) override;
    HRESULT GetProperty(long property, long* value) override;
    HRESULT SetProperty(long property, long value) override;

  private:
    CCaptureWnd& captureWnd_;
};

// Cleared the first time the user is told that the camera cannot adjust a parameter; never set
// again while the process runs.
extern bool WarnUnsupportedOnce;

// The four sliders of the left column: set up from the camera after every start, moved by the
// user, reset to the camera's defaults.
class CameraSliders {
  public:
    // Slider order: brightness, contrast, saturation, sharpness.
    static constexpr std::array<long, 4> kProperties = {0, 1, 3, 4};

    CameraSliders(const std::array<QSlider*, 4>& sliders, CameraProperties& camera,
                  Dialogs& dialogs, QWidget* owner);

    // After every start: the camera's range and value, a disabled 0..1 slider for a property the
    // camera lacks, and enabled empty sliders without a camera.
    void Refresh(bool cameraAvailable);
    // The user moved slider `index`: the camera takes its position.
    void OnMoved(int index, bool cameraAvailable);
    // Every property the camera names a default for goes back to it.
    void Reset(bool cameraAvailable);

  private:
    void SetUp(QSlider* slider, int minimum, int maximum, int position, bool enabled);

    std::array<QSlider*, 4> sliders_;
    CameraProperties& camera_;
    Dialogs& dialogs_;
    QWidget* owner_;
    // Positions set here are not moves of the user.
    bool settingUp_ = false;
    // The sliders' connections end with this object.
    QObject context_;
};
