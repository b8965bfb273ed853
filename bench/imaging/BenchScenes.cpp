// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchScenes.h"

#include <QPainter>
#include <QRadialGradient>

// Frames are drawn independently and differ only through k: the border hue moves 40 degrees per
// frame, so frame 9 has frame 0's hue again, and each bubble steps to another height.
QList<QImage> MakeBenchScene(int width, int height, int frames) {
    QList<QImage> scene;
    // A twelfth of the height on each side, e.g. 40 px on a 480-high frame; the four strips
    // overlap in the corners.
    const int border = height / 12;
    for (int k = 0; k < frames; ++k) {
        QImage frame(width, height, QImage::Format_ARGB32);
        frame.fill(Qt::transparent);
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor edge = QColor::fromHsv((k * 40) % 360, 160, 230);
        p.fillRect(0, 0, width, border, edge);
        p.fillRect(0, height - border, width, border, edge);
        p.fillRect(0, 0, border, height, edge);
        p.fillRect(width - border, 0, border, height, edge);
        for (int i = 0; i < 6; ++i) {
            // Bubbles sit at 15 % to 85 % of the width; bubble i on frame k is at 25 % + 8 % × ((i
            // + k) mod 5) of the height, so the positions repeat every five frames.
            const QPointF c(width * (0.15 + 0.14 * i), height * (0.25 + 0.08 * ((i + k) % 5)));
            const double r = height / 10.0;
            QRadialGradient g(c, r);
            g.setColorAt(0, QColor(255, 255, 255, 200));
            g.setColorAt(1, QColor(255, 120, 200, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c, r, r);
        }
        p.end();
        scene.append(frame);
    }
    return scene;
}

QImage MakeBenchWatermark() {
    QImage mark(72, 22, QImage::Format_ARGB32);
    // The whole mark is dark and half transparent, not just the word, so it changes every pixel it
    // covers.
    mark.fill(QColor(0, 0, 0, 90));
    QPainter p(&mark);
    p.setPen(QColor(255, 255, 255, 230));
    QFont font = p.font();
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.drawText(mark.rect(), Qt::AlignCenter, QStringLiteral("zemra"));
    p.end();
    return mark;
}
