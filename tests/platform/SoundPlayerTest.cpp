// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "support/WaitFor.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/GstSoundPlayer.h"

namespace {

// A mono 16-bit PCM WAV file with a sine tone.
void WriteWav(const QString& path, double seconds, double frequency) {
    constexpr int kRate = 8000;
    const int samples = static_cast<int>(seconds * kRate);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&](const char* t) { out.writeRawData(t, 4); };
    tag("RIFF");
    out << quint32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    out << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2)
        << quint16(2) << quint16(16);
    tag("data");
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i) {
        out << qint16(8000 * std::sin(2 * M_PI * frequency * i / kRate));
    }
}

TEST(SoundPlayerTest, ANewSoundCutsOffTheOnePlaying) {
    // A sink that consumes in real time, so that "still playing" means something.
    setenv("ZEMRA_AUDIO_SINK", "fakesink sync=true", 1);
    QTemporaryDir dir;
    const QString longSound = dir.filePath(QStringLiteral("long.wav"));
    const QString shortSound = dir.filePath(QStringLiteral("short.wav"));
    WriteWav(longSound, 3.0, 440);
    WriteWav(shortSound, 0.3, 880);

    GstSoundPlayer player;
    ASSERT_TRUE(player.Play(longSound));
    ASSERT_TRUE(WaitFor([&] { return player.PositionSeconds() > 0.3; }, 5000));

    ASSERT_TRUE(player.Play(shortSound));
    EXPECT_EQ(player.CurrentFile(), shortSound);
    ASSERT_TRUE(WaitFor([&] { return player.PositionSeconds() >= 0.0; }, 5000));
    EXPECT_LT(player.PositionSeconds(), 0.3);  // started over, not carried on

    // Once the short sound has ended, the device is given back.
    EXPECT_TRUE(WaitFor([&] { return !player.IsPlaying(); }, 5000));
    setenv("ZEMRA_AUDIO_SINK", "fakesink", 1);
}

TEST(SoundPlayerTest, MissingFileIsRefused) {
    GstSoundPlayer player;
    EXPECT_FALSE(player.Play(QStringLiteral("no/such/sound.wav")));
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
