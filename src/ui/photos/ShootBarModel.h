// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

#include <array>
#include <optional>

// The shooting panel's state: what it shows and how its countdown runs, apart from any widget.

enum class ShootBarState : int { None = -1, Idle = 0, Viewing = 1, Busy = 2 };

// Shot modes of the main window.
constexpr int kModeSinglePhoto = 0;
constexpr int kModeContinuous = 1;
constexpr int kModeEmoticon = 2;

// Which of the panel's nine buttons are shown, and whether the mode button is enabled.
struct ShootBarButtons {
    bool noScene = false;      // 1024
    bool shutter = false;      // 1025
    bool mode = false;         // 1026
    bool photoFolder = false;  // 1027
    bool gifFolder = false;    // 1030
    bool saveAs = false;       // 1028
    bool editor = false;       // 1029
    bool copyQQ = false;       // 1041
    bool back = false;         // 1019
    bool modeEnabled = true;

    bool operator==(const ShootBarButtons&) const = default;
};

// The buttons after entering state in shotMode, starting from what was shown before (the
// emoticon-folder button keeps its visibility in Busy).
ShootBarButtons ButtonsForState(ShootBarButtons before, ShootBarState state, int shotMode);
// The mode-dependent part: the folder buttons and the mode button's enabling.
ShootBarButtons ButtonsForMode(ShootBarButtons before, int shotMode);

// The caption of the mode button, with its leading blank.
const char16_t* ModeCaption(int shotMode);

// Four steps of the countdown interval: no digit on the first, then 3, 2 and 1; the shot starts
// when the fourth step ends.
class Countdown {
  public:
    static constexpr int kSteps = 4;

    struct Step {
        std::optional<int> sound;  // the number whose "%d.wav" plays on this step
        bool shoot = false;        // the countdown is over: start the series
    };

    void Start() { left_ = kSteps; }
    // One timer tick.
    Step Tick(bool soundOn);
    int Left() const { return left_; }

  private:
    int left_ = 0;
};

// Where the countdown display of the Busy state is drawn in a client area.
struct CountdownGeometry {
    std::array<QPoint, 3> cells;   // top-left of the cells for 3, 2, 1
    std::array<QPoint, 3> digits;  // top-left of the digit images 3, 2, 1
    QPoint indicator;
};

// digitSizes are the sizes of the images "3", "2", "1" in that order.
CountdownGeometry LayoutCountdown(QSize client, QSize cell, const std::array<QSize, 3>& digitSizes,
                                  QSize indicator);

// Skin image of the shot indicator after shotsTaken shots (before the first, after 1 to 4).
int IndicatorImageId(int shotsTaken);
