// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SceneGifs.h"

#include <QPainter>

#include <gif_lib.h>

#include <algorithm>
#include <vector>

namespace SceneGifs {
namespace {

int WriteToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

GifByteType PaletteIndex(QRgb c) {
    if (qAlpha(c) < 128) {
        return 0;
    }
    return static_cast<GifByteType>(1 + ((qRed(c) + 25) / 51) * 36 + ((qGreen(c) + 25) / 51) * 6 +
                                    (qBlue(c) + 25) / 51);
}

int GifDisposal(Disposal disposal) {
    switch (disposal) {
        case Disposal::Clear:
            return DISPOSE_BACKGROUND;
        case Disposal::Restore:
            return DISPOSE_PREVIOUS;
        case Disposal::Keep:
            break;
    }
    return DISPOSE_DO_NOT;
}

constexpr int kLightSize = 20;

int BandWidth(QSize canvas) {
    return std::max(kLightSize + 2, canvas.height() / 12);
}

}  // namespace

QByteArray Write(QSize canvas, const QList<Frame>& frames) {
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    for (int i = 0; i < 216; ++i) {
        colours[1 + i] = GifColorType{static_cast<GifByteType>((i / 36) * 51),
                                      static_cast<GifByteType>(((i / 6) % 6) * 51),
                                      static_cast<GifByteType>((i % 6) * 51)};
    }
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, WriteToBuffer, &error);
    if (gif == nullptr) {
        return {};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok = EGifPutScreenDesc(gif, canvas.width(), canvas.height(), 8, 0, map) == GIF_OK;
    const unsigned char netscape[] = "NETSCAPE2.0";
    const unsigned char loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, netscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    for (const Frame& frame : frames) {
        const QImage patch = frame.pixels.convertToFormat(QImage::Format_ARGB32);
        GraphicsControlBlock control{};
        control.DisposalMode = GifDisposal(frame.disposal);
        control.DelayTime = frame.delayCs;
        control.TransparentColor = 0;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, frame.at.x(), frame.at.y(), patch.width(), patch.height(), false,
                              nullptr) == GIF_OK;
        std::vector<GifByteType> row(patch.width());
        for (int y = 0; ok && y < patch.height(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(patch.constScanLine(y));
            for (int x = 0; x < patch.width(); ++x) {
                row[x] = PaletteIndex(pixels[x]);
            }
            ok = EGifPutLine(gif, row.data(), patch.width()) == GIF_OK;
        }
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok ? bytes : QByteArray();
}

QByteArray SolidFrames(QSize canvas, const QList<QRgb>& colours, int delayCs) {
    QList<Frame> frames;
    for (QRgb colour : colours) {
        QImage pixels(canvas, QImage::Format_ARGB32);
        pixels.fill(colour);
        frames.append({pixels, QPoint(0, 0), delayCs, Disposal::Keep});
    }
    return Write(canvas, frames);
}

QRect RunningLightAt(QSize canvas, int frames, int k) {
    const int band = BandWidth(canvas);
    const int inset = (band - kLightSize) / 2;
    // The light's corner runs round the rectangle along the middle of the band.
    const int across = canvas.width() - 2 * inset - kLightSize;
    const int down = canvas.height() - 2 * inset - kLightSize;
    const long long perimeter = 2LL * (across + down);
    const long long s = perimeter * (k - 1) / std::max(1, frames - 1);
    QPoint p;
    if (s < across) {
        p = QPoint(inset + static_cast<int>(s), inset);
    } else if (s < across + down) {
        p = QPoint(inset + across, inset + static_cast<int>(s - across));
    } else if (s < 2LL * across + down) {
        p = QPoint(inset + across - static_cast<int>(s - across - down), inset + down);
    } else {
        p = QPoint(inset, inset + down - static_cast<int>(s - 2LL * across - down));
    }
    return QRect(p, QSize(kLightSize, kLightSize));
}

QByteArray RunningLight(QSize canvas, int frames, int delayCs) {
    QImage first(canvas, QImage::Format_ARGB32);
    first.fill(kBandColour);
    const int band = BandWidth(canvas);
    QPainter painter(&first);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(band, band, canvas.width() - 2 * band, canvas.height() - 2 * band),
                     Qt::transparent);
    painter.end();
    QList<Frame> list{{first, QPoint(0, 0), delayCs, Disposal::Keep}};
    for (int k = 1; k < frames; ++k) {
        // A round light with a rim that turns, so that no two patches are alike.
        QImage light(kLightSize, kLightSize, QImage::Format_ARGB32);
        light.fill(Qt::transparent);
        const double c = (kLightSize - 1) / 2.0;
        for (int y = 0; y < kLightSize; ++y) {
            for (int x = 0; x < kLightSize; ++x) {
                const double d2 = (x - c) * (x - c) + (y - c) * (y - c);
                if (d2 <= 0.2 * kLightSize * kLightSize) {
                    light.setPixel(x, y, kLightColour);
                } else if (d2 <= 0.25 * kLightSize * kLightSize) {
                    const int turn = (x * 7 + y * 3 + k) % 5;
                    light.setPixel(x, y, qRgb(51 * turn, 255 - 51 * turn, 153));
                }
            }
        }
        list.append(
            {light, RunningLightAt(canvas, frames, k).topLeft(), delayCs, Disposal::Restore});
    }
    return Write(canvas, list);
}

}  // namespace SceneGifs
