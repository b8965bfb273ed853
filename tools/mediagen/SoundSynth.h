// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Short sounds synthesised from tones and noise, written as 16-bit mono PCM WAV files.
namespace SoundSynth {

constexpr int kSampleRate = 22050;

// A soft two-partial chime: the countdown beeps (higher for the last steps).
QByteArray Chime(double frequencyHz, double seconds);
// A camera shutter: two mechanical clicks with a short burst of air between them.
QByteArray Shutter();
// The samples wrapped as a WAV file.
QByteArray Wav(const QByteArray& samples16);

}  // namespace SoundSynth
