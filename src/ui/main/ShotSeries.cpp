// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ShotSeries.h"

#include "ui/main/ShotTimer.h"
#include "ui/photos/ShootBarModel.h"

ShotSeries::ShotSeries(ShotTimer& timer, std::function<void()> requestSnapshot)
    : timer_(&timer), requestSnapshot_(std::move(requestSnapshot)) {}

// Ending first stops the old timer, so no pause left on it can ask for a frame.
void ShotSeries::SetTimer(ShotTimer& timer) {
    End();
    timer_ = &timer;
}

void ShotSeries::Start(int mode) {
    timer_->Stop();
    mode_ = mode;
    shotIndex_ = 0;
    active_ = true;
    requestSnapshot_();
}

int ShotSeries::ShotsInSeries() const {
    return mode_ == kModeSinglePhoto ? 1 : kShotsPerSeries;
}

bool ShotSeries::ShotDone() {
    if (!active_) {
        return true;
    }
    // Example: in continuous mode the fourth ShotDone takes shotIndex_ from 3 to 4 and ends the
    // series; a single photo ends at 1.
    ++shotIndex_;
    if (shotIndex_ >= ShotsInSeries()) {
        active_ = false;
        return true;
    }
    timer_->Start(kPauseMs, [this] {
        // A series ended during the pause asks for nothing.
        if (active_) {
            requestSnapshot_();
        }
    });
    return false;
}

void ShotSeries::End() {
    active_ = false;
    timer_->Stop();
}
