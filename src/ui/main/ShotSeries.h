// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class ShotTimer;

// One series of shots: a single photo, or four shots one second apart (continuous photos, an
// emoticon). It counts the shots (ShotIndex) and asks for each next frame; what is done with a
// frame is the caller's.
class ShotSeries {
  public:
    static constexpr int kShotsPerSeries = 4;
    static constexpr int kPauseMs = 1000;

    // requestSnapshot asks the camera for its next processed frame.
    ShotSeries(ShotTimer& timer, std::function<void()> requestSnapshot);
    // Another timer for the pauses; the series under way ends.
    void SetTimer(ShotTimer& timer);

    // Starts a series in mode (0 single photo, 1 continuous, 2 emoticon) and asks for the first
    // frame.
    void Start(int mode);
    // The frame of shot ShotIndex() has been dealt with: counts it and, when more follow, asks
    // for the next frame after the pause. True when that was the series' last shot.
    bool ShotDone();
    // Ends the series: nothing more is asked for.
    void End();

    bool IsActive() const { return active_; }
    int Mode() const { return mode_; }
    int ShotIndex() const { return shotIndex_; }
    int ShotsInSeries() const;
    bool IsLastShot() const { return shotIndex_ + 1 >= ShotsInSeries(); }

  private:
    ShotTimer* timer_;
    std::function<void()> requestSnapshot_;
    int mode_ = 0;
    int shotIndex_ = 0;
    bool active_ = false;
};
