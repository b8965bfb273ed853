// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnimatedScene.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <vector>

#include "LoopingGif.h"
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

}  // namespace

bool WriteSnowfall(const QString& path) {
    QList<LoopingGif::Frame> frames;
    for (const QImage& frame : Frames()) {
        frames.append({frame, QPoint(0, 0), kDelayCs, LoopingGif::Disposal::Clear});
    }
    return LoopingGif::Save(
        path, LoopingGif::Write(QSize(SceneArt::kWidth, SceneArt::kHeight),
                                LoopingGif::CubePalette(), frames, LoopingGif::CubeIndex));
}

}  // namespace AnimatedScene
