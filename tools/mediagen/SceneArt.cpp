// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace SceneArt {
namespace {

// A transparent canvas at the camera size. Whatever a scene doesn't paint, the middle above all,
// stays clear. main converts it to ARGB32 before saving.
QImage Blank() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Two mirrored cubic curves run from the bottom tip at centre.y + s up to the notch at centre.y −
// 0.55·s and back, with s = size/2.
QPainterPath Heart(QPointF centre, double size) {
    QPainterPath path;
    const double s = size / 2;
    path.moveTo(centre.x(), centre.y() + s);
    path.cubicTo(centre.x() - 2.2 * s, centre.y() - 0.2 * s, centre.x() - 0.9 * s,
                 centre.y() - 1.6 * s, centre.x(), centre.y() - 0.55 * s);
    path.cubicTo(centre.x() + 0.9 * s, centre.y() - 1.6 * s, centre.x() + 2.2 * s,
                 centre.y() - 0.2 * s, centre.x(), centre.y() + s);
    return path;
}

// The path alternates between the outer and inner radius over 2·points vertices, π/points apart.
// The −π/2 puts the first outer tip straight up when turn is 0; for example, with 5 points the
// vertices are 36° apart.
QPainterPath Star(QPointF centre, double outer, double inner, int points, double turn) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = turn + M_PI * i / points - M_PI / 2;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        // The first vertex starts the subpath, and each later one extends it.
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// A soft pink frame with a rounded window and a row of dots, like a paper photo mount.
QImage PinkFrame() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outer;
    outer.addRect(0, 0, kWidth, kHeight);
    QPainterPath window;
    // The window is inset 34 px on every side, with 28 px corner radius.
    window.addRoundedRect(QRectF(34, 34, kWidth - 68, kHeight - 68), 28, 28);
    QLinearGradient paper(0, 0, kWidth, kHeight);
    paper.setColorAt(0, QColor(255, 205, 220));
    paper.setColorAt(1, QColor(255, 228, 236));
    // Subtracting the window leaves only the border ring to fill, so the window stays transparent.
    p.fillPath(outer.subtracted(window), paper);
    p.setPen(QPen(QColor(255, 255, 255, 230), 3, Qt::DashLine));
    p.drawRoundedRect(QRectF(22, 22, kWidth - 44, kHeight - 44), 34, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // x runs from 50 in steps of 36 while below 600. That gives 16 dots each at y = 13 and y =
    // kHeight − 13.
    for (int x = 50; x < kWidth - 40; x += 36) {
        p.drawEllipse(QPointF(x, 13), 4, 4);
        p.drawEllipse(QPointF(x, kHeight - 13), 4, 4);
    }
    p.setPen(QPen(QColor(230, 120, 150, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(window);
    return image;
}

// Hearts of many sizes gathered along the edges and corners.
QImage Hearts() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The fixed seed draws the same hearts on every run.
    QRandomGenerator random(1314);
    const QColor colours[] = {QColor(255, 82, 120), QColor(255, 140, 170), QColor(255, 190, 205),
                              QColor(236, 64, 122)};
    for (int i = 0; i < 90; ++i) {
        // Keep the middle free: place along a band near the border.
        const double edge = random.bounded(4);
        const double along = random.generateDouble();
        // Squaring a value in [0, 1) pulls depth toward 0, so most hearts hug the border. Depth
        // stays below 70 px.
        const double depth = std::pow(random.generateDouble(), 2.0) * 70;
        QPointF c;
        if (edge < 1) {
            c = QPointF(along * kWidth, depth + 8);
        } else if (edge < 2) {
            c = QPointF(along * kWidth, kHeight - depth - 8);
        } else if (edge < 3) {
            c = QPointF(depth + 8, along * kHeight);
        } else {
            c = QPointF(kWidth - depth - 8, along * kHeight);
        }
        // Hearts further in are kept small. At depth 70 the random part is scaled by 1 − 70/90 ≈
        // 0.22. The base 12 plus bounded(30) gives sizes from 12 to 41.
        const double size = 12 + random.bounded(30) * (1.0 - depth / 90.0);
        QColor colour = colours[random.bounded(4)];
        colour.setAlpha(170 + random.bounded(80));
        p.save();
        p.translate(c);
        // Tilt ranges from −25 to 24 degrees.
        p.rotate(random.bounded(50) - 25);
        p.fillPath(Heart(QPointF(0, 0), size), colour);
        p.restore();
    }
    return image;
}

// Night-sky corners: a deep blue vignette with golden stars.
QImage Starlight() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From the centre (320, 240), the corners lie 400 px away, about 0.95 of the 420 radius. So
    // the corners reach nearly the darkest stop.
    QRadialGradient vignette(kWidth / 2.0, kHeight / 2.0, 420);
    // Below 0.55 of the radius (231 px) the gradient has alpha 0, which leaves the face area
    // clear.
    vignette.setColorAt(0.55, QColor(20, 30, 90, 0));
    vignette.setColorAt(0.85, QColor(20, 30, 90, 150));
    vignette.setColorAt(1.0, QColor(12, 18, 60, 230));
    p.fillRect(image.rect(), vignette);
    QRandomGenerator random(77);
    for (int i = 0; i < 60; ++i) {
        const QPointF c(random.bounded(kWidth), random.bounded(kHeight));
        const double dx = (c.x() - kWidth / 2.0) / (kWidth / 2.0);
        const double dy = (c.y() - kHeight / 2.0) / (kHeight / 2.0);
        // dx and dy are normalised to −1..1. Stars inside the ellipse dx² + dy² < 0.75 are
        // skipped, so fewer than 60 are drawn.
        if (dx * dx + dy * dy < 0.75) {
            continue;  // the face stays clear
        }
        // The outer radius is 4 to 15 px and the inner radius is 0.42 of it. The turn from
        // generateDouble is under one radian, and green runs from 214 to 253.
        const double r = 4 + random.bounded(12);
        p.fillPath(Star(c, r, r * 0.42, 5, random.generateDouble()),
                   QColor(255, 214 + random.bounded(40), 90, 220));
    }
    return image;
}

}  // namespace

QList<Scene> StillScenes() {
    // Each name is the file name main saves that image under, below bianKuang.
    return {{QStringLiteral("粉色相框.png"), PinkFrame()},
            {QStringLiteral("爱心.png"), Hearts()},
            {QStringLiteral("星光.png"), Starlight()}};
}

}  // namespace SceneArt
