// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/photos/ShootBarModel.h"

// Only the mode-dependent flags change; all the others pass through from b. In emoticon mode the
// GIF folder replaces the photo folder, and the mode button is disabled.
ShootBarButtons ButtonsForMode(ShootBarButtons b, int shotMode) {
    const bool emoticon = shotMode == kModeEmoticon;
    b.modeEnabled = !emoticon;
    b.photoFolder = !emoticon;
    b.gifFolder = emoticon;
    return b;
}

ShootBarButtons ButtonsForState(ShootBarButtons b, ShootBarState state, int shotMode) {
    const bool emoticon = shotMode == kModeEmoticon;
    switch (state) {
        case ShootBarState::Idle:
            // Idle sets photoFolder to true only for ButtonsForMode to correct it, so in emoticon
            // mode it ends up false.
            b.copyQQ = b.editor = b.saveAs = b.back = false;
            b.mode = b.shutter = b.noScene = b.photoFolder = true;
            return ButtonsForMode(b, shotMode);
        case ShootBarState::Viewing:
            b.mode = b.shutter = b.noScene = b.photoFolder = false;
            b.saveAs = b.back = true;
            // On top of Save as and Back, emoticons add the copy button and the GIF folder, and
            // the other modes add the editor and the photo folder. Flags not set here keep their
            // earlier value.
            if (emoticon) {
                b.copyQQ = b.gifFolder = true;
            } else {
                b.editor = b.photoFolder = true;
            }
            return b;
        case ShootBarState::Busy:
            // modeEnabled and gifFolder are not touched in Busy.
            b.mode = b.shutter = b.noScene = b.photoFolder = false;
            b.copyQQ = b.editor = b.saveAs = b.back = false;
            return b;
        case ShootBarState::None:
            return b;
    }
    return b;
}

// Any value other than 0 or 1 gets the emoticon caption.
const char16_t* ModeCaption(int shotMode) {
    switch (shotMode) {
        case kModeSinglePhoto:
            return u" 单拍模式";
        case kModeContinuous:
            return u" 连拍模式";
        default:
            return u" 闪图模式";
    }
}

// From Start, with 4 left, the ticks give sound 3, 2 and 1, and then shoot with no sound. Once the
// count is at 0, further ticks return an empty step.
Countdown::Step Countdown::Tick(bool soundOn) {
    Step step;
    if (left_ <= 0) {
        return step;
    }
    --left_;
    // No sound is given on the tick that reaches 0, nor on any tick when soundOn is false.
    if (soundOn && left_ > 0) {
        step.sound = left_;
    }
    step.shoot = left_ == 0;
    return step;
}

CountdownGeometry LayoutCountdown(QSize client, QSize cell, const std::array<QSize, 3>& digitSizes,
                                  QSize indicator) {
    CountdownGeometry g;
    // Centres three cells and the indicator, with a 5-pixel gap after each cell. For a 400×60
    // client, 30×40 cells and a 20×20 indicator: x0 = (400−90−20−15)/2 = 137, so the cells sit at
    // 137, 172 and 207, the indicator at 242, and y0 = 10.
    const int x0 = (client.width() - 3 * cell.width() - indicator.width() - 15) / 2;
    const int y0 = (client.height() - cell.height()) / 2;
    // Every digit is centred on the height of "1".
    const int digitY = y0 + (cell.height() - digitSizes[2].height()) / 2;
    for (int i = 0; i < 3; ++i) {
        const int x = x0 + i * (cell.width() + 5);
        g.cells[i] = QPoint(x, y0);
        const int nudge = i < 2 ? 1 : 0;  // "3" and "2" sit one pixel further right
        g.digits[i] = QPoint(x + (cell.width() - digitSizes[i].width()) / 2 + nudge, digitY);
    }
    g.indicator = QPoint(x0 + 3 * (cell.width() + 5), (client.height() - indicator.height()) / 2);
    return g;
}

int IndicatorImageId(int shotsTaken) {
    // Zero or negative counts share one image; each count from 1 upward maps to its own
    // consecutive id.
    return shotsTaken <= 0 ? 10054 : 10086 + shotsTaken;
}
