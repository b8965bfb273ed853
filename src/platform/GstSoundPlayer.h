// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/SoundPlayer.h"

typedef struct _GstElement GstElement;

// Plays sound files through a GStreamer playbin. The audio sink is the desktop's default unless
// the environment variable ZEMRA_AUDIO_SINK names a sink description ("fakesink sync=true").
class GstSoundPlayer : public SoundPlayer {
  public:
    GstSoundPlayer();
    ~GstSoundPlayer() override;
    GstSoundPlayer(const GstSoundPlayer&) = delete;
    GstSoundPlayer& operator=(const GstSoundPlayer&) = delete;

    bool Play(const QString& filePath) override;
    void Stop() override;

    // The file last started, and whether it is still sounding.
    QString CurrentFile() const { return currentFile_; }
    bool IsPlaying() const;
    // Seconds played of the current sound; negative when unknown.
    double PositionSeconds() const;

  private:
    bool EnsurePipeline();

    GstElement* playbin_ = nullptr;
    unsigned busWatch_ = 0;
    QString currentFile_;
};
