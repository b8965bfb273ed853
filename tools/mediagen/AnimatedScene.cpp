// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnimatedScene.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QSaveFile>

#include <gif_lib.h>

#include <cmath>
#include <vector>

#include "SceneArt.h"

namespace AnimatedScene {
namespace {

struct Flake {
    double x;
    double y;
    double size;
    double drift;
    double speed;
};

// A six-armed snowflake.
void DrawFlake(QPainter& p, QPointF c, double r, double turn) {
    p.save();
    p.translate(c);
    p.rotate(turn);
    for (int arm = 0; arm < 6; ++arm) {
        p.drawLine(QPointF(0, 0), QPointF(0, -r));
        p.drawLine(QPointF(0, -r * 0.55), QPointF(r * 0.28, -r * 0.8));
        p.drawLine(QPointF(0, -r * 0.55), QPointF(-r * 0.28, -r * 0.8));
        p.rotate(60);
    }
    p.restore();
}

std::vector<QImage> Frames() {
    QRandomGenerator random(2412);
    std::vector<Flake> flakes;
    for (int i = 0; i < 70; ++i) {
        Flake f{random.bounded(SceneArt::kWidth * 1.0), random.bounded(SceneArt::kHeight * 1.0),
                5 + random.bounded(9.0), random.bounded(2.0) - 1.0, 0.5 + random.bounded(1.0)};
        // Most flakes fall near the sides, few across the middle.
        const double side = random.generateDouble();
        if (side < 0.8) {
            f.x = side < 0.4 ? random.bounded(110.0) : SceneArt::kWidth - random.bounded(110.0);
        }
        flakes.push_back(f);
    }
    std::vector<QImage> frames;
    for (int k = 0; k < kFrames; ++k) {
        QImage frame(SceneArt::kWidth, SceneArt::kHeight, QImage::Format_ARGB32);
        frame.fill(Qt::transparent);
        QPainter p(&frame);
        // Hard edges: every pixel is either fully snow or fully clear.
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const Flake& f : flakes) {
            // One loop of the animation moves every flake by exactly one picture height over
            // speed-dependent whole turns, so the last frame joins the first.
            const double t = static_cast<double>(k) / kFrames;
            const double y =
                std::fmod(f.y + t * SceneArt::kHeight * (f.speed > 1.0 ? 2 : 1), SceneArt::kHeight);
            const double x = f.x + 6 * std::sin(2 * M_PI * (t + f.drift));
            p.setPen(QPen(QColor(180, 210, 255), 3.0));
            DrawFlake(p, QPointF(x, y), f.size, t * 60);
            p.setPen(QPen(Qt::white, 1.5));
            DrawFlake(p, QPointF(x, y), f.size, t * 60);
        }
        frames.push_back(frame);
    }
    return frames;
}

int WriteToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<QByteArray*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), length);
    return length;
}

}  // namespace

bool WriteSnowfall(const QString& path) {
    // Entry 0 is transparent; the rest is a 6×6×6 colour cube.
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
        return false;
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok = EGifPutScreenDesc(gif, SceneArt::kWidth, SceneArt::kHeight, 8, 0, map) == GIF_OK;
    // Loop for ever.
    const unsigned char netscape[] = "NETSCAPE2.0";
    const unsigned char loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, netscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;

    std::vector<GifByteType> row(SceneArt::kWidth);
    for (const QImage& frame : Frames()) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_BACKGROUND;
        control.DelayTime = kDelayCs;
        control.TransparentColor = 0;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, SceneArt::kWidth, SceneArt::kHeight, false, nullptr) ==
                 GIF_OK;
        for (int y = 0; ok && y < SceneArt::kHeight; ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < SceneArt::kWidth; ++x) {
                const QRgb c = pixels[x];
                row[x] = qAlpha(c) < 128 ? 0
                                         : static_cast<GifByteType>(1 + ((qRed(c) + 25) / 51) * 36 +
                                                                    ((qGreen(c) + 25) / 51) * 6 +
                                                                    (qBlue(c) + 25) / 51);
            }
            ok = EGifPutLine(gif, row.data(), SceneArt::kWidth) == GIF_OK;
        }
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    if (!ok) {
        return false;
    }
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace AnimatedScene
