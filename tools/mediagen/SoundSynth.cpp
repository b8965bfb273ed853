// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundSynth.h"

#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <vector>

namespace SoundSynth {
namespace {

QByteArray ToPcm(const std::vector<double>& signal) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(signal.size() * 2));
    for (double s : signal) {
        // Clamping keeps out-of-range samples at full scale instead of wrapping around. Scaling by
        // 32000 rather than 32767 leaves a little headroom.
        const auto v = static_cast<qint16>(std::clamp(s, -1.0, 1.0) * 32000.0);
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>((v >> 8) & 0xFF));
    }
    return bytes;
}

}  // namespace

QByteArray Chime(double frequencyHz, double seconds) {
    // The sample count is truncated. For example, 0.35 s × 22050 = 7717.5 gives 7717 samples.
    const int n = static_cast<int>(seconds * kSampleRate);
    std::vector<double> signal(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // 5 ms attack, exponential decay: a bell rather than a buzzer.
        const double envelope = std::min(1.0, t / 0.005) * std::exp(-t * 9.0);
        // The second partial sits just off the octave at 2.01× and decays faster than the first.
        // Since |tone| ≤ 1, the 0.55 factor keeps samples inside ±0.55.
        const double tone = 0.7 * std::sin(2 * M_PI * frequencyHz * t) +
                            0.3 * std::sin(2 * M_PI * frequencyHz * 2.01 * t) * std::exp(-t * 6.0);
        signal[static_cast<size_t>(i)] = 0.55 * envelope * tone;
    }
    return ToPcm(signal);
}

QByteArray Shutter() {
    // 0.32 s gives 7056 samples.
    const int n = static_cast<int>(0.32 * kSampleRate);
    std::vector<double> signal(static_cast<size_t>(n));
    // The fixed seed gives the same noise, and so the same file, on every run.
    QRandomGenerator random(20261212);
    double low = 0.0;
    // The click is silent before at. After it comes a bright 1900 Hz ring that dies within a few
    // milliseconds, plus a 420 Hz body at half strength that decays slower.
    const auto click = [&](double t, double at, double strength) {
        const double dt = t - at;
        if (dt < 0) {
            return 0.0;
        }
        return strength * std::exp(-dt * 180.0) * std::sin(2 * M_PI * 1900 * dt) +
               0.5 * strength * std::exp(-dt * 60.0) * std::sin(2 * M_PI * 420 * dt);
    };
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double noise = random.generateDouble() * 2.0 - 1.0;
        low += 0.25 * (noise - low);  // a gentle low-pass makes the noise a "whoosh"
        const double air =
            (t > 0.01 && t < 0.16) ? 0.35 * low * std::sin(M_PI * (t - 0.01) / 0.15) : 0.0;
        // The second click at 150 ms is weaker, at 0.7 against 0.9.
        signal[static_cast<size_t>(i)] = click(t, 0.0, 0.9) + air + click(t, 0.15, 0.7);
    }
    return ToPcm(signal);
}

QByteArray Wav(const QByteArray& samples16) {
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&](const char* t) { out.writeRawData(t, 4); };
    tag("RIFF");
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data header (8), which is 36, plus the sample bytes.
    out << quint32(36 + samples16.size());
    tag("WAVE");
    tag("fmt ");
    // fmt chunk fields: chunk size 16, format 1 (PCM), 1 channel, sample rate, byte rate rate × 2,
    // block align 2, and 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(kSampleRate)
        << quint32(kSampleRate * 2) << quint16(2) << quint16(16);
    tag("data");
    out << quint32(samples16.size());
    out.writeRawData(samples16.constData(), static_cast<int>(samples16.size()));
    return file;
}

}  // namespace SoundSynth
