// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/ColourEffects.h"

#include "imaging/FrameGrabberCB.h"

QString ColourEffectName(int item) {
    // An index outside the table gives an empty name.
    if (item < 0 || item >= static_cast<int>(kColourEffects.size())) {
        return {};
    }
    return QString::fromUtf8(kColourEffects[item].nameUtf8);
}

bool ApplyColourEffect(CFrameGrabberCB& grabber, int item) {
    if (item < 0 || item >= static_cast<int>(kColourEffects.size())) {
        return false;
    }
    // Tint and grayscale are both set, so the previous effect is replaced entirely.
    grabber.SetTint(kColourEffects[item].tintArgb);
    grabber.SetGrayscale(kColourEffects[item].grayscale);
    return true;
}

void ResetColourEffect(CFrameGrabberCB& grabber) {
    // Tint 0 means no colour wash.
    grabber.SetTint(0);
    grabber.SetGrayscale(false);
}
