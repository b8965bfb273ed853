// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SceneGifs.h"

#include <QPainter>

#include <algorithm>

namespace SceneGifs {
namespace {

constexpr int kLightSize = 20;

// The band is one twelfth of the canvas height but at least 22 pixels, so the 20-pixel light fits
// with a pixel to spare on each side. For example, a height of 480 gives 40, and a height of 200
// gives 22.
int BandWidth(QSize canvas) {
    return std::max(kLightSize + 2, canvas.height() / 12);
}

}  // namespace

QByteArray Write(QSize canvas, const QList<Frame>& frames) {
    // Colours are mapped through the cube palette by CubeIndex, which is why channels at multiples
    // of 51 come back exactly.
    return LoopingGif::Write(canvas, LoopingGif::CubePalette(), frames, LoopingGif::CubeIndex);
}

QByteArray SolidFrames(QSize canvas, const QList<QRgb>& colours, int delayCs) {
    QList<Frame> frames;
    for (QRgb colour : colours) {
        QImage pixels(canvas, QImage::Format_ARGB32);
        pixels.fill(colour);
        // Each colour gives one full-canvas frame with Keep disposal, so every frame covers the
        // whole canvas.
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
    // Frame k moves (k - 1)/(frames - 1) of the way round, and max guards the division when frames
    // is 1. For example, with 1500 frames, k = 1 gives s = 0 at (10, 10), and k = 1499 gives s =
    // 2078 on the left edge at (10, 12).
    const long long s = perimeter * (k - 1) / std::max(1, frames - 1);
    QPoint p;
    // The four branches are the top edge left to right, the right edge downwards, the bottom edge
    // right to left and the left edge upwards.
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
    // Source mode replaces the band colour with transparency; the default SourceOver would leave
    // the colour in place.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(band, band, canvas.width() - 2 * band, canvas.height() - 2 * band),
                     Qt::transparent);
    painter.end();
    QList<Frame> list{{first, QPoint(0, 0), delayCs, Disposal::Keep}};
    for (int k = 1; k < frames; ++k) {
        // A round light with a rim that turns, so that no two patches are alike.
        QImage light(kLightSize, kLightSize, QImage::Format_ARGB32);
        light.fill(Qt::transparent);
        // Pixels measured from the centre at 9.5: a squared distance up to 80 is the core, and up
        // to 100 is the rim.
        const double c = (kLightSize - 1) / 2.0;
        for (int y = 0; y < kLightSize; ++y) {
            for (int x = 0; x < kLightSize; ++x) {
                const double d2 = (x - c) * (x - c) + (y - c) * (y - c);
                if (d2 <= 0.2 * kLightSize * kLightSize) {
                    light.setPixel(x, y, kLightColour);
                } else if (d2 <= 0.25 * kLightSize * kLightSize) {
                    // turn runs from 0 to 4, so every rim channel is a multiple of 51 and maps
                    // onto the palette exactly. Adding k makes the rim differ from frame to frame.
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
