// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class CameraProperties;
class Dialogs;
class QSlider;
class QWidget;

// Cleared the first time the user is told that the camera cannot adjust a parameter; never set
// again while the process runs.
extern bool WarnUnsupportedOnce;

// The four sliders of the left column: set up from the camera after every start, moved by the
// user, reset to the camera's defaults.
class CameraSliders {
  public:
    // Slider order: brightness, contrast, saturation, sharpness.
    static constexpr std::array<int, 4> kProperties = {0, 1, 3, 4};

    CameraSliders(const std::array<QSlider*, 4>& sliders, CameraProperties& camera,
                  Dialogs& dialogs, QWidget* owner);

    // After every start: the camera's range and value, a disabled 0..1 slider for a property the
    // camera lacks, and enabled empty sliders without a camera. A value moved while the camera
    // was opening is given to it now.
    void Refresh();
    // The user moved slider `index`: the camera takes its position. While the camera is
    // opening the position waits for it; only a running camera that refuses is reported.
    void OnMoved(int index);
    // Every property the camera names a default for goes back to it.
    void Reset();

  private:
    void SetUp(QSlider* slider, int minimum, int maximum, int position, bool enabled);
    void WarnUnsupported();

    std::array<QSlider*, 4> sliders_;
    CameraProperties& camera_;
    Dialogs& dialogs_;
    QWidget* owner_;
    // Positions moved while no camera ran yet, per slider.
    std::array<std::optional<int>, 4> waiting_{};
    // Positions set here are not moves of the user.
    bool settingUp_ = false;
    // The sliders' connections end with this object.
    QObject context_;
};
