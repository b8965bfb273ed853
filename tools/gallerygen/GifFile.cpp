// SPDX-License-Identifier: GPL-3.0-or-later
#include "GifFile.h"

#include <QSaveFile>

#include <gif_lib.h>

#include <algorithm>
#include <map>

namespace {

int WriteToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Colours reduced to 4 bits a channel, so that the frames' colours fit one palette.
QRgb Reduced(QRgb c) {
    const auto r4 = [](int v) { return (v >> 4) * 17; };
    return qRgb(r4(qRed(c)), r4(qGreen(c)), r4(qBlue(c)));
}

}  // namespace

bool WriteLoopingGif(const QString& path, const std::vector<QImage>& frames, int delayCs) {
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
    std::sort(byUse.rbegin(), byUse.rend());
    byUse.resize(std::min<std::size_t>(byUse.size(), 255));

    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < byUse.size(); ++i) {
        const QRgb c = byUse[i].second;
        colours[i + 1] =
            GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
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

    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, WriteToBuffer, &error);
    if (gif == nullptr) {
        return false;
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok = map != nullptr && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    // Loop for ever.
    unsigned char loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    unsigned char loopCount[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loopCount, loopCount) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    std::map<QRgb, int> lookup;
    std::vector<GifPixelType> line(width);
    for (const QImage& frame : frames) {
        if (!ok) {
            break;
        }
        const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_BACKGROUND;
        control.DelayTime = delayCs;
        control.TransparentColor = 0;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (qAlpha(row[x]) < 128) {
                    line[x] = 0;
                    continue;
                }
                const QRgb c = Reduced(row[x]);
                auto found = lookup.find(c);
                if (found == lookup.end()) {
                    found = lookup.emplace(c, nearest(c)).first;
                }
                line[x] = GifPixelType(found->second);
            }
            ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
        }
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    QSaveFile file(path);
    return ok && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
           file.commit();
}
