// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "skin/ImageWrapper.h"

// Each of the eight frames redraws the whole scene from scratch. The frames and their delays are
// passed to ImageWrapper as parallel lists, 12 centiseconds each.
std::unique_ptr<ImageWrapper> MakeAnimatedPicture() {
    // A ball bouncing across a pale sky, eight frames of 0.12 s.
    constexpr int kFrames = 8;
    QList<QImage> frames;
    QList<int> delaysCs;
    for (int i = 0; i < kFrames; ++i) {
        QImage frame(120, 80, QImage::Format_ARGB32_Premultiplied);
        frame.fill(QColor(0xDD, 0xEE, 0xFA));
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRect(0, 66, 120, 14), QColor(0x7C, 0xB3, 0x42));
        // t takes the values 0, 0.125 … 0.875 and never reaches 1, so the last frame does not
        // repeat the first.
        const double t = double(i) / kFrames;
        // This is a parabola that is 0 at t 0 and 1 at t 0.5. For frame 4, t is 0.5, height is 1
        // and the centre is (60, 12), the top of the bounce.
        const double height = 4 * t * (1 - t);
        const QPointF centre(14 + 92 * t, 58 - 46 * height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 40));
        // The shadow stays on the grass line (y 66) and narrows from a radius of 10 to 6 as the
        // ball rises.
        painter.drawEllipse(QPointF(centre.x(), 66), 10 - 4 * height, 3);
        painter.setBrush(QColor(0xF2, 0x6B, 0x3A));
        painter.drawEllipse(centre, 9, 9);
        painter.end();
        frames.append(frame);
        delaysCs.append(12);
    }
    return std::make_unique<ImageWrapper>(frames, delaysCs);
}

std::unique_ptr<ImageWrapper> MakeLargePicture() {
    // Hills under an evening sky, 480 × 320: the view scales it down.
    QImage picture(480, 320, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 320);
    sky.setColorAt(0, QColor(0x2E, 0x4A, 0x8C));
    // Below the 0.6 stop the gradient keeps the last stop's colour down to the bottom edge.
    sky.setColorAt(0.6, QColor(0xF5, 0xB0, 0x6E));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xE8, 0xA8));
    painter.drawEllipse(QPointF(340, 170), 36, 36);
    // The hill's curve is closed down through the bottom corners, so the fill covers everything
    // below the curve.
    QPainterPath far;
    far.moveTo(0, 230);
    far.cubicTo(120, 170, 220, 250, 480, 200);
    far.lineTo(480, 320);
    far.lineTo(0, 320);
    painter.setBrush(QColor(0x4F, 0x6D, 0x4A));
    painter.drawPath(far);
    // The near hill is drawn after the far one, so it covers the far hill's lower part.
    QPainterPath near;
    near.moveTo(0, 290);
    near.cubicTo(160, 240, 300, 300, 480, 260);
    near.lineTo(480, 320);
    near.lineTo(0, 320);
    painter.setBrush(QColor(0x2F, 0x4A, 0x2E));
    painter.drawPath(near);
    painter.end();
    return std::make_unique<ImageWrapper>(picture);
}

std::unique_ptr<ImageWrapper> MakeSmallPicture() {
    // A small smiling face, 48 × 32, shown at its own size.
    QImage picture(48, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xFF, 0xF4, 0xD6));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x8A, 0x5A, 0x1E), 2));
    painter.setBrush(QColor(0xFF, 0xD2, 0x4A));
    painter.drawEllipse(QPointF(24, 16), 13, 13);
    painter.setBrush(QColor(0x8A, 0x5A, 0x1E));
    painter.drawEllipse(QPointF(19, 13), 1.5, 1.5);
    painter.drawEllipse(QPointF(29, 13), 1.5, 1.5);
    painter.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree. The arc runs 140° counter-clockwise from 200° to
    // 340°, the lower part of the ellipse, which makes the smile.
    painter.drawArc(QRectF(17, 12, 14, 10), 200 * 16, 140 * 16);
    painter.end();
    return std::make_unique<ImageWrapper>(picture);
}
