// SPDX-License-Identifier: GPL-3.0-or-later
#include "GifFile.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "LoopingGif.h"

namespace {

// Colours reduced to 4 bits a channel, so that the frames' colours fit one palette.
QRgb Reduced(QRgb c) {
    // The top four bits are kept and repeated. For example, 0xB7 becomes 11 × 17 = 187 (0xBB),
    // leaving at most 4096 distinct colours.
    const auto r4 = [](int v) { return (v >> 4) * 17; };
    return qRgb(r4(qRed(c)), r4(qGreen(c)), r4(qBlue(c)));
}

}  // namespace

bool WriteLoopingGif(const QString& path, const std::vector<QImage>& frames, int delayCs) {
    // With no frames there is nothing to write. Otherwise the first frame sets the GIF's size.
    if (frames.empty()) {
        return false;
    }
    const int width = frames.front().width();
    const int height = frames.front().height();
    // The 255 most used colours after entry 0.
    std::map<QRgb, long> counts;
    for (const QImage& frame : frames) {
        const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                // Pixels under half opacity are not counted, so they do not take palette entries.
                if (qAlpha(row[x]) >= 128) {
                    ++counts[Reduced(row[x])];
                }
            }
        }
    }
    std::vector<std::pair<long, QRgb>> byUse;
    for (const auto& [colour, count] : counts) {
        byUse.emplace_back(count, colour);
    }
    // The reverse sort orders the entries by count from most to least used. Equal counts are
    // ordered by the larger colour value first.
    std::sort(byUse.rbegin(), byUse.rend());
    // Keeping 255 colours means that, together with entry 0, the palette has at most 256 entries.
    byUse.resize(std::min<std::size_t>(byUse.size(), 255));

    // Entry 0 is reserved. The colour at byUse[i] becomes palette index i + 1, which is why
    // nearest returns i + 1.
    QVector<QRgb> palette(1, qRgb(0, 0, 0));
    for (const auto& [count, colour] : byUse) {
        palette.append(colour);
    }
    // The nearest colour is chosen by squared RGB distance. Because the test is strict, a tie
    // keeps the earlier, more used entry.
    const auto nearest = [&](QRgb c) {
        int best = 1;
        int bestDistance = INT32_MAX;
        for (std::size_t i = 0; i < byUse.size(); ++i) {
            const QRgb p = byUse[i].second;
            const int dr = qRed(p) - qRed(c), dg = qGreen(p) - qGreen(c), db = qBlue(p) - qBlue(c);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = int(i) + 1;
            }
        }
        return best;
    };

    // The cache is keyed by reduced colour, so the linear search in nearest runs only once per
    // distinct colour.
    std::map<QRgb, int> lookup;
    const auto indexOf = [&](QRgb colour) {
        const QRgb c = Reduced(colour);
        auto found = lookup.find(c);
        if (found == lookup.end()) {
            found = lookup.emplace(c, nearest(c)).first;
        }
        return static_cast<unsigned char>(found->second);
    };
    QList<LoopingGif::Frame> gifFrames;
    for (const QImage& frame : frames) {
        // Every frame is placed at the origin with the same delay and is cleared before the next
        // one is drawn.
        gifFrames.append({frame, QPoint(0, 0), delayCs, LoopingGif::Disposal::Clear});
    }
    return LoopingGif::Save(path,
                            LoopingGif::Write(QSize(width, height), palette, gifFrames, indexOf));
}
