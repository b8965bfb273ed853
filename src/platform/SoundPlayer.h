// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Plays one sound file at a time, asynchronously; a new sound cuts off the one playing.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;

    // Starts the file and returns at once; false when the file cannot be played at all.
    virtual bool Play(const QString& filePath) = 0;
    virtual void Stop() = 0;
};
