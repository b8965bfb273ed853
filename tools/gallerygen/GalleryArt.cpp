// SPDX-License-Identifier: GPL-3.0-or-later
#include "GalleryArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>

namespace GalleryArt {
namespace {

// Every scene starts from this transparent canvas of the camera's size, so anything a scene does
// not paint stays clear.
QImage Blank() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Everything outside a rounded window in the middle.
QPainterPath Border(double inset, double radius) {
    // The result covers the whole picture minus a rounded window. For example, Border(34, 40)
    // leaves a 572 × 412 window at (34, 34).
    QPainterPath outside;
    outside.addRect(0, 0, kWidth, kHeight);
    QPainterPath window;
    window.addRoundedRect(inset, inset, kWidth - 2 * inset, kHeight - 2 * inset, radius, radius);
    return outside.subtracted(window);
}

// The ten points alternate between the outer and inner radius, 36° apart. The -90 puts the first
// outer point straight up, since y grows downward, and turn rotates the star in degrees.
QPainterPath Star(QPointF centre, double outer, double inner, double turn) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = (turn - 90 + i * 36) * M_PI / 180.0;
        const QPointF p = centre + QPointF(r * std::cos(a), r * std::sin(a));
        i == 0 ? star.moveTo(p) : star.lineTo(p);
    }
    star.closeSubpath();
    return star;
}

// Two mirrored cubic curves run from the bottom tip (0.35 × size below c) to the dip (0.45 × size
// above) and back, forming the left and right lobes.
QPainterPath Heart(QPointF c, double size) {
    QPainterPath heart;
    heart.moveTo(c + QPointF(0, size * 0.35));
    heart.cubicTo(c + QPointF(-size * 1.1, -size * 0.35), c + QPointF(-size * 0.45, -size * 1.05),
                  c + QPointF(0, -size * 0.45));
    heart.cubicTo(c + QPointF(size * 0.45, -size * 1.05), c + QPointF(size * 1.1, -size * 0.35),
                  c + QPointF(0, size * 0.35));
    return heart;
}

QImage Rainbow() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bands[] = {QColor(236, 72, 86),  QColor(246, 148, 52), QColor(250, 212, 60),
                            QColor(84, 190, 110), QColor(64, 156, 230), QColor(140, 96, 210)};
    for (int i = 0; i < 6; ++i) {
        // Subtracting the thinner border from the thicker one leaves a 4-unit ring. Band 0 spans
        // insets 0–4 (red) and band 5 spans 20–24 (violet).
        p.fillPath(Border(4.0 * (i + 1), 28.0).subtracted(Border(4.0 * i, 28.0)), bands[i]);
    }
    // A white ring from inset 24 to 26 lines the inside of the rainbow.
    p.fillPath(Border(26, 28).subtracted(Border(24, 28)), QColor(255, 255, 255, 230));
    return image;
}

QImage Stars() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The fixed seed makes every run draw the same stars.
    QRandomGenerator random(97);
    for (int i = 0; i < 46; ++i) {
        // Along the edges, bigger at the corners.
        const bool vertical = i % 2 == 0;
        const double along = random.bounded(1.0);
        const double across = random.bounded(70.0);
        QPointF c = vertical ? QPointF(i % 4 == 0 ? across : kWidth - across, along * kHeight)
                             : QPointF(along * kWidth, i % 4 == 1 ? across : kHeight - across);
        const double size = 9 + random.bounded(14.0);
        QRadialGradient glow(c, size * 1.6);
        glow.setColorAt(0, QColor(255, 244, 170, 150));
        glow.setColorAt(1, QColor(255, 244, 170, 0));
        // The square is 4 × size wide, centred on the star, and the glow fades out by 1.6 × size,
        // well inside it.
        p.fillRect(QRectF(c.x() - size * 2, c.y() - size * 2, size * 4, size * 4), glow);
        p.setPen(QPen(QColor(214, 150, 20), 1.5));
        p.setBrush(QColor(255, 204, 40));
        // The random turn stays below 72°, the angle at which a five-pointed star repeats itself.
        p.drawPath(Star(c, size, size * 0.45, random.bounded(72.0)));
    }
    // A ribbon across the bottom.
    QPainterPath ribbon;
    // The ribbon runs from x 150 to 490, is 24 px thick, and both of its edges bow upward toward y
    // 420 and 444.
    ribbon.moveTo(150, 452);
    ribbon.quadTo(320, 420, 490, 452);
    ribbon.lineTo(490, 476);
    ribbon.quadTo(320, 444, 150, 476);
    ribbon.closeSubpath();
    p.fillPath(ribbon, QColor(43, 123, 185));
    return image;
}

QImage Dots() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath border = Border(34, 40);
    p.fillPath(border, QColor(255, 196, 214));
    // Clipping keeps the dots inside the pink border, and it is turned off before the outline is
    // drawn along the window's edge.
    p.setClipPath(border);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    for (int y = 0; y < kHeight + 20; y += 22) {
        // Odd rows shift by half the 22 px pitch. For example, row y 22 starts at x 11. Both loops
        // run 20 px past the edges, so the dots there are cut off rather than missing.
        for (int x = (y / 22) % 2 == 0 ? 0 : 11; x < kWidth + 20; x += 22) {
            p.drawEllipse(QPointF(x, y), 5, 5);
        }
    }
    p.setClipping(false);
    p.setPen(QPen(QColor(232, 110, 150), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(34, 34, kWidth - 68, kHeight - 68), 40, 40);
    return image;
}

QImage Film() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor film(28, 28, 32, 240);
    p.fillRect(QRectF(0, 0, kWidth, 46), film);
    p.fillRect(QRectF(0, kHeight - 46, kWidth, 46), film);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250, 0));
    // In Clear mode each shape punches a fully transparent hole whatever the brush colour. The
    // sprockets (y 14–32 and 448–466) lie inside the 46 px strips.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    for (int x = 10; x < kWidth; x += 32) {
        p.drawRoundedRect(QRectF(x, 14, 18, 18), 3, 3);
        p.drawRoundedRect(QRectF(x, kHeight - 32, 18, 18), 3, 3);
    }
    return image;
}

QImage Bubbles() {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(7);
    for (int i = 0; i < 40; ++i) {
        const double r = 8 + random.bounded(26.0);
        // In the corners.
        const double dx = random.bounded(150.0), dy = random.bounded(130.0);
        // i % 4 picks the corner: 0 is top-left, 1 is top-right, 2 is bottom-left and 3 is
        // bottom-right. The radius runs from 8 to 34.
        const QPointF c(i % 2 == 0 ? dx : kWidth - dx, i % 4 < 2 ? dy : kHeight - dy);
        // The gradient's centre is offset up and to the left by 0.35 r, so the bubble is brightest
        // there.
        QRadialGradient shine(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
        shine.setColorAt(0, QColor(255, 255, 255, 230));
        shine.setColorAt(0.35, QColor(170, 225, 255, 110));
        shine.setColorAt(1, QColor(90, 170, 240, 170));
        p.setBrush(shine);
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
        p.drawEllipse(c, r, r);
    }
    return image;
}

std::vector<QImage> RisingHearts() {
    constexpr int kFrames = 10;
    // Mover holds a heart's start position, its size, and sway, a phase from 0 to 1 along its
    // side-to-side swing.
    struct Mover {
        double x, y, size, sway;
    };
    QRandomGenerator random(14);
    std::vector<Mover> hearts;
    for (int i = 0; i < 26; ++i) {
        const double side = random.bounded(90.0);
        // Even hearts start on the left and odd ones on the right, 12 to 102 px in from the edge.
        hearts.push_back({i % 2 == 0 ? 12 + side : kWidth - 12 - side,
                          random.bounded(1.0 * kHeight), 10 + random.bounded(14.0),
                          random.bounded(1.0)});
    }
    std::vector<QImage> frames;
    for (int k = 0; k < kFrames; ++k) {
        QImage frame = Blank();
        QPainter p(&frame);
        // Hard edges: the GIF has one transparent colour.
        p.setRenderHint(QPainter::Antialiasing, false);
        const double t = double(k) / kFrames;
        for (const Mover& h : hearts) {
            // One loop moves every heart up by a whole picture height, so the loop joins.
            const double y = std::fmod(h.y - t * kHeight + kHeight, double(kHeight));
            // Each heart sways ±8 px through one full sine period per loop, offset by its own
            // phase, so the first and last frames join.
            const double x = h.x + 8 * std::sin(2 * M_PI * (t + h.sway));
            p.setPen(QPen(QColor(190, 30, 70), 2));
            p.setBrush(QColor(240, 70, 110));
            p.drawPath(Heart(QPointF(x, y), h.size));
        }
        // The frames are returned as plain ARGB32 rather than premultiplied.
        frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    }
    return frames;
}

// The sample is opaque, with a sky, a hill whose ellipse is centred below the bottom edge, and a
// head-and-shoulders figure, so the thumbnails show how a scene frames a photo.
QImage SamplePicture() {
    QImage sample(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&sample);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(150, 200, 240));
    sky.setColorAt(1, QColor(226, 240, 250));
    p.fillRect(sample.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 180, 110));
    p.drawEllipse(QPointF(320, 640), 520, 260);
    // A figure: head and shoulders.
    p.setBrush(QColor(250, 214, 180));
    p.drawEllipse(QPointF(320, 220), 70, 84);
    p.setBrush(QColor(72, 110, 170));
    p.drawRoundedRect(QRectF(200, 310, 240, 200), 90, 90);
    return sample;
}

}  // namespace

// Each call redraws every scene, and this order becomes the manifest's order. The animation is the
// only scene with several frames, and main writes it as a GIF.
QList<Scene> Scenes() {
    return {
        {QStringLiteral("彩虹边框"), QStringLiteral("彩虹边框.png"), {Rainbow()}},
        {QStringLiteral("满天星"), QStringLiteral("满天星.png"), {Stars()}},
        {QStringLiteral("粉色圆点"), QStringLiteral("粉色圆点.png"), {Dots()}},
        {QStringLiteral("老胶片"), QStringLiteral("film.png"), {Film()}},
        {QStringLiteral("泡泡"), QStringLiteral("bubbles.png"), {Bubbles()}},
        {QStringLiteral("飞舞爱心"), QStringLiteral("飞舞爱心.gif"), RisingHearts()},
    };
}

// The scene is laid at full size over the sample and then squeezed to 160 × 120. Since 640 × 480
// is also 4:3, ignoring the aspect ratio does not distort it.
QImage Thumbnail(const QImage& scene) {
    QImage picture = SamplePicture();
    QPainter p(&picture);
    p.drawImage(0, 0, scene);
    p.end();
    return picture.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace GalleryArt
