// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>
#include <QPainterPath>

#include <array>

#include "ArtCanvas.h"
#include "ArtGlyphs.h"
#include "ArtPalette.h"
#include "ArtSet.h"

namespace {

QImage SliderChannel() {
    QImage image = art::Blank(12, 24);
    QPainter p(&image);
    art::Prepare(p);
    // The rounded bar covers only rows 10 to 14 of the 24-pixel height; the rows above and below
    // are left as art::Blank made them.
    art::Box(p, QRectF(0, 10, 12, 5), 2.5, QColor(0xD6, 0xE8, 0xF7), QColor(0xB7, 0xD5, 0xEE));
    return image;
}

// Builds three 13x20 frames and hands them to art::Strip in index order 0, 1, 2. The fills and
// borders are picked by the same index: frame 0 is white with the accent border, frame 1 is
// accent-filled with the pressed border, and frame 2 is pale with the hover border.
QImage SliderThumb() {
    QList<QImage> frames;
    const QColor fills[3] = {palette::kWhite, palette::kAccent, QColor(0xEA, 0xF5, 0xFE)};
    const QColor borders[3] = {palette::kAccent, palette::kAccentPressed, palette::kAccentHover};
    for (int state = 0; state < 3; ++state) {
        QImage frame = art::Blank(13, 20);
        QPainter p(&frame);
        art::Prepare(p);
        art::Box(p, QRectF(0, 0, 13, 20), 6, fills[state], borders[state]);
        // The grip lines are white only on frame 1, whose body is the accent fill; on the two
        // light frames they use the pale blue.
        const QColor grip = state == 1 ? palette::kWhite : QColor(0x9C, 0xC7, 0xEC);
        // Antialiasing is switched off only for the grip so that the one-pixel lines at whole
        // coordinates x=5 and x=7 fill single pixel columns instead of spreading across two
        // half-covered columns.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(grip);
        p.drawLine(5, 7, 5, 12);
        p.drawLine(7, 7, 7, 12);
        frames << frame;
    }
    return art::Strip(frames);
}

QImage ProgressFrame() {
    QImage image = art::Blank(12, 17);
    QPainter p(&image);
    art::Prepare(p);
    art::Box(p, QRectF(0, 0, 12, 17), 3, palette::kWhite, QColor(0xB5, 0xD4, 0xEE));
    return image;
}

QImage ProgressStep() {
    QImage image = art::Blank(4, 13);
    QPainter p(&image);
    p.fillRect(
        0, 0, 4, 13,
        art::Vertical(QRectF(0, 0, 4, 13), QColor(0x6B, 0xBA, 0xF5), QColor(0x24, 0x86, 0xDA)));
    // Overwrites row 0 after the gradient so that the step has a light top edge; done the other
    // way round, the gradient would cover it.
    p.fillRect(0, 0, 4, 1, QColor(0x9B, 0xD2, 0xFA));
    return image;
}

QImage Digit(int digit) {
    // DrawPictureArt asks only for digits 1 to 3, each centred in the same 28x42 box.
    QImage image = art::Blank(28, 42);
    QPainter p(&image);
    art::Prepare(p);
    art::Text(p, QRectF(0, 0, 28, 42), QString::number(digit), art::Font(38, true),
              palette::kAccent);
    return image;
}

QImage CountdownCell() {
    QImage image = art::Blank(52, 52);
    QPainter p(&image);
    art::Prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE3, 0xF1, 0xFD));
    // The fill disc has radius 25 round (26, 26). The 2-pixel ring of radius 24 straddles its
    // path, so it covers radii 23 to 25 and ends exactly at the fill's edge, inside the 52-pixel
    // square.
    p.drawEllipse(QPointF(26, 26), 25, 25);
    p.setPen(QPen(palette::kAccent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(26, 26), 24, 24);
    return image;
}

// Four slots, the first `taken` of them filled: shots of a series so far. The panel puts the
// picture 5 pixels after the last countdown cell; the left margin widens that gap.
QImage ShotIndicator(int taken) {
    QImage image = art::Blank(92, 20);
    QPainter p(&image);
    art::Prepare(p);
    // Slot i starts at x = 8 + 21*i and is 16 wide, so the slots sit at 8, 29, 50 and 71. The last
    // ends at 87, which leaves an 8-pixel left margin and a 5-pixel right margin in the 92-pixel
    // width. For example, with taken = 2, slots 0 and 1 get the accent fill and tick, and slots 2
    // and 3 are white.
    for (int i = 0; i < 4; ++i) {
        const QRectF slot(8 + i * 21, 2, 16, 16);
        if (i < taken) {
            art::Box(p, slot, 4, palette::kAccent, palette::kAccentPressed);
            p.setPen(QPen(palette::kWhite, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The tick's three points are offsets from the slot's top-left corner, so the same
            // shape lands in whichever slot is filled.
            p.drawPolyline(QList<QPointF>{slot.topLeft() + QPointF(4, 8.5),
                                          slot.topLeft() + QPointF(7, 11.5),
                                          slot.topLeft() + QPointF(12, 5.5)});
        } else {
            art::Box(p, slot, 4, palette::kWhite, QColor(0xB5, 0xD4, 0xEE));
        }
    }
    return image;
}

// The sample picture of the effect list: a smiling person by a window, in warm light.
QImage SamplePortrait(int width, int height) {
    QImage image = art::Blank(width, height);
    QPainter p(&image);
    art::Prepare(p);
    // All shapes below are given in an 89x64 design space, and this scale stretches them to the
    // requested size. EffectThumbnail asks for exactly 89x64, so the scale is 1 there; any other
    // aspect ratio distorts the figure.
    p.scale(width / 89.0, height / 64.0);
    p.fillRect(QRectF(0, 0, 89, 64), art::Vertical(QRectF(0, 0, 89, 64), QColor(0xF4, 0xE6, 0xD6),
                                                   QColor(0xE4, 0xCB, 0xB0)));
    // Window with sky.
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kWhite);
    // The white rectangle is drawn first and the sky 2 pixels inside it, so the white shows as a
    // 2-pixel window frame. The clouds and the bar at x 18.5 are then painted over the sky.
    p.drawRect(QRectF(6, 6, 26, 30));
    p.setBrush(
        art::Vertical(QRectF(8, 8, 22, 26), QColor(0x7C, 0xC4, 0xF2), QColor(0xC3, 0xE6, 0xFB)));
    p.drawRect(QRectF(8, 8, 22, 26));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QRectF(11, 22, 12, 5));
    p.drawEllipse(QRectF(16, 20, 10, 5));
    p.setBrush(palette::kWhite);
    p.drawRect(QRectF(18.5, 8, 1.5, 26));
    // A plant on the right.
    p.setBrush(QColor(0x3F, 0x9E, 0x5A));
    p.drawEllipse(QRectF(71, 30, 12, 16));
    p.drawEllipse(QRectF(76, 24, 10, 14));
    p.setBrush(QColor(0xC9, 0x7B, 0x4E));
    p.drawRect(QRectF(73, 44, 10, 20));
    // The person: shirt, neck, hair, face.
    p.setBrush(QColor(0xE8, 0x6A, 0x5A));
    QPainterPath shirt;
    shirt.moveTo(24, 64);
    shirt.cubicTo(26, 50, 36, 46, 45, 46);
    shirt.cubicTo(54, 46, 64, 50, 66, 64);
    shirt.closeSubpath();
    p.drawPath(shirt);
    p.setBrush(QColor(0xEE, 0xBF, 0x98));
    p.drawRect(QRectF(41, 40, 8, 8));
    p.setBrush(QColor(0x4A, 0x34, 0x26));
    // The order matters: the hair ellipse goes under the smaller face ellipse, so it shows as a
    // border around the face. The fringe is drawn after the face so that it covers the top of the
    // forehead.
    p.drawEllipse(QRectF(31, 11, 28, 31));
    p.setBrush(QColor(0xF6, 0xCF, 0xAB));
    p.drawEllipse(QRectF(34.5, 17, 21, 25));
    p.setBrush(QColor(0x4A, 0x34, 0x26));
    QPainterPath fringe;
    fringe.moveTo(33, 24);
    fringe.cubicTo(36, 14, 54, 12, 57, 24);
    fringe.cubicTo(50, 19, 42, 19, 33, 24);
    p.drawPath(fringe);
    p.setBrush(QColor(0x33, 0x26, 0x1D));
    p.drawEllipse(QPointF(41, 29), 1.3, 1.5);
    p.drawEllipse(QPointF(49, 29), 1.3, 1.5);
    p.setBrush(QColor(0xF2, 0x9E, 0x93, 150));
    p.drawEllipse(QPointF(38.5, 33.5), 2.4, 1.5);
    p.drawEllipse(QPointF(51.5, 33.5), 2.4, 1.5);
    p.setPen(QPen(QColor(0xA8, 0x4B, 0x3F), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc takes angles in sixteenths of a degree, counted anticlockwise from three o'clock. A
    // start of 200 degrees with a span of 140 runs to 340 degrees, across the lower half of the
    // ellipse, which gives the smile.
    p.drawArc(QRectF(41, 31, 8, 5), 200 * 16, 140 * 16);
    return image;
}

// The picture with one of the five effects applied as the frame pipeline applies it.
QImage WithEffect(const QImage& picture, int effect) {
    // Converting to ARGB32 guarantees that each scanline holds one QRgb per pixel, which the grey
    // loop below reads and writes directly.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    if (effect == 4) {
        for (int y = 0; y < out.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                // The weights add up to 1024, so the shift by 10 divides by 1024. White gives
                // (255*1024)>>10 = 255, and pure red gives (255*306)>>10 = 76. The alpha channel
                // is kept unchanged.
                const int gray =
                    (qRed(line[x]) * 306 + qGreen(line[x]) * 601 + qBlue(line[x]) * 117) >> 10;
                line[x] = qRgba(gray, gray, gray, qAlpha(line[x]));
            }
        }
        return out;
    }
    // Effects 0 to 3 index this table. Each entry is an AARRGGBB value with partial alpha, so
    // filling it over the picture under the painter's default source-over mode tints the picture
    // instead of covering it.
    static const std::array<QRgb, 4> kTints = {0x3C0000FF, 0x3200FF00, 0x3CA020F0, 0x3CFFFF00};
    QPainter p(&out);
    p.fillRect(out.rect(), QColor::fromRgba(kTints[size_t(effect)]));
    return out;
}

QImage EffectThumbnail(int effect) {
    QImage image = WithEffect(SamplePortrait(89, 64), effect);
    QPainter p(&image);
    p.setPen(QColor(255, 255, 255, 160));
    p.setBrush(Qt::NoBrush);
    // Drawing the outline at a half-pixel offset with size 88x63 puts it on the outermost ring of
    // the 89x64 picture, covering columns 0 and 88 and rows 0 and 63.
    p.drawRect(QRectF(0.5, 0.5, 88, 63));
    return image;
}

QImage StripSelection() {
    QImage image = art::Blank(83, 63);
    QPainter p(&image);
    art::Prepare(p);
    p.setPen(QPen(palette::kAccent, 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen straddles the path. Insetting the rectangle by 1 keeps the whole outline
    // inside the 83x63 image.
    p.drawRoundedRect(QRectF(1, 1, 81, 61), 3, 3);
    // The delete spot in the bottom-right corner, where a click on the chosen picture deletes it.
    const QPointF c(72.5, 52.5);
    p.setPen(QPen(palette::kWhite, 1.5));
    p.setBrush(QColor(0xE0, 0x4A, 0x4F, 235));
    // With radius 8 round (72.5, 52.5), the badge spans 64.5 to 80.5 on both axes, inside the
    // outline's corner.
    p.drawEllipse(c, 8, 8);
    p.setPen(QPen(palette::kWhite, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
    p.drawLine(c + QPointF(3, -3), c + QPointF(-3, 3));
    return image;
}

QImage GroupCaption() {
    QImage image = art::Blank(5, 28);
    QPainter p(&image);
    // The gradient covers rows 0 to 26. Row 27 becomes a border line, and columns 0 and 1 of rows
    // 4 to 23 become the accent bar.
    p.fillRect(0, 0, 5, 27,
               art::Vertical(QRectF(0, 0, 5, 27), palette::kWhite, QColor(0xE4, 0xF2, 0xFD)));
    p.fillRect(0, 27, 5, 1, QColor(0xC8, 0xE1, 0xF5));
    p.fillRect(0, 4, 2, 20, palette::kAccent);
    // In source mode the fill replaces pixels instead of blending with them. Filling with
    // transparent under the default mode would leave the two right-hand corner pixels unchanged.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(4, 0, 1, 1, Qt::transparent);
    p.fillRect(4, 27, 1, 1, Qt::transparent);
    return image;
}

QImage ShootBarTop() {
    QImage image = art::Blank(5, 8);
    QPainter p(&image);
    p.fillRect(0, 0, 5, 1, QColor(0xC9, 0xE0, 0xF3));
    for (int y = 1; y < 8; ++y) {
        // Alpha falls by 20 per row, from 130 at row 1 down to 10 at row 7, so the band fades out
        // below the solid line in row 0.
        p.fillRect(0, y, 5, 1, QColor(0xD8, 0xEB, 0xFA, 150 - y * 20));
    }
    return image;
}

QImage SettingsFrame() {
    QImage image = art::Blank(12, 12);
    QPainter p(&image);
    art::Prepare(p);
    art::Box(p, QRectF(0, 0, 12, 12), 2, palette::kWhite, QColor(0xC3, 0xDB, 0xEF));
    return image;
}

QImage Watermark() {
    const QFont font = art::Font(12, true);
    const QString text = QStringLiteral("Zemra拍照");
    // The width is the text's advance plus 26 pixels: 18 before the text and 8 after it. For
    // example, an advance of 70.4 truncates to 70, giving a 96-pixel-wide picture.
    const int width = int(QFontMetricsF(font).horizontalAdvance(text)) + 26;
    QImage image = art::Blank(width, 20);
    QPainter p(&image);
    art::Prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x30, 0x50, 110));
    // A corner radius of 10 is half of the 20-pixel height, so both ends of the pill are fully
    // round.
    p.drawRoundedRect(QRectF(0, 0, width, 20), 10, 10);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(QPointF(10, 10), 4, 4);
    p.setBrush(QColor(0x2B, 0x8F, 0xE0));
    p.drawEllipse(QPointF(10, 10), 1.8, 1.8);
    art::Text(p, QRectF(18, 0, width - 20, 20), text, font, QColor(255, 255, 255, 240),
              Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

// Shown in place of the live picture when no camera works. The two links are separate controls
// at (414, 252) and (410, 308); the picture leaves those lines free and marks them.
QImage NoCamera() {
    QImage image = art::Blank(640, 480);
    QPainter p(&image);
    art::Prepare(p);
    p.fillRect(image.rect(), art::Vertical(QRectF(0, 0, 640, 480), QColor(0xF8, 0xFC, 0xFF),
                                           QColor(0xE6, 0xF2, 0xFC)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDD, 0xEE, 0xFC, 120));
    p.drawEllipse(QPointF(205, 250), 150, 150);
    p.setBrush(QColor(0xD2, 0xE8, 0xFB, 110));
    p.drawEllipse(QPointF(205, 250), 108, 108);

    // A webcam on its stand.
    const QPointF head(205, 222);
    // The neck and base are painted before the head. The neck's top edge at y 280 lies inside the
    // head circle, whose bottom is at 222 + 64 = 286, so the head covers it.
    p.setBrush(QColor(0xB9, 0xD2, 0xE8));
    QPainterPath neck;
    neck.moveTo(196, 280);
    neck.lineTo(214, 280);
    neck.lineTo(222, 322);
    neck.lineTo(188, 322);
    neck.closeSubpath();
    p.drawPath(neck);
    p.setBrush(art::Vertical(QRectF(150, 318, 110, 20), QColor(0xD5, 0xE6, 0xF4),
                             QColor(0xB3, 0xCD, 0xE4)));
    p.drawRoundedRect(QRectF(150, 318, 110, 18), 9, 9);
    p.setBrush(QColor(0x1D, 0x4E, 0x7A, 30));
    // The shadow is 6 pixels lower than the head and 2 pixels larger in radius, so it shows as a
    // soft rim mostly along the lower edge.
    p.drawEllipse(QPointF(head.x(), head.y() + 6), 66, 66);
    p.setBrush(art::Vertical(QRectF(head.x() - 64, head.y() - 64, 128, 128), palette::kWhite,
                             QColor(0xE4, 0xEF, 0xF8)));
    p.setPen(QPen(QColor(0xC6, 0xDC, 0xEE), 2));
    p.drawEllipse(head, 64, 64);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x45, 0x5C));
    p.drawEllipse(head, 34, 34);
    p.setBrush(QColor(0x4C, 0x6C, 0x8C));
    p.drawEllipse(head, 24, 24);
    p.setBrush(QColor(0x24, 0x35, 0x48));
    p.drawEllipse(head, 13, 13);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(QPointF(head.x() - 10, head.y() - 11), 6, 5);
    p.setBrush(QColor(0x7F, 0xD0, 0x6A));
    p.drawEllipse(QPointF(head.x(), head.y() - 49), 3.5, 3.5);
    // A badge: no signal.
    const QPointF badge(head.x() + 50, head.y() - 46);
    p.setBrush(QColor(0xF5, 0x9E, 0x2B));
    p.setPen(QPen(palette::kWhite, 3));
    p.drawEllipse(badge, 17, 17);
    p.setPen(QPen(palette::kWhite, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(badge + QPointF(0, -8), badge + QPointF(0, 3));
    p.drawPoint(badge + QPointF(0, 9));

    // The words beside it.
    const qreal left = 400;
    art::Text(p, QRectF(left, 160, 236, 30), QStringLiteral("没有找到摄像头"), art::Font(22, true),
              palette::kText, Qt::AlignLeft | Qt::AlignVCenter);
    const QColor body(0x6E, 0x7B, 0x88);
    art::Text(p, QRectF(left, 200, 236, 20), QStringLiteral("请确认摄像头已经插好，"),
              art::Font(13), body, Qt::AlignLeft | Qt::AlignVCenter);
    art::Text(p, QRectF(left, 220, 236, 20), QStringLiteral("并且已经安装了驱动程序。"),
              art::Font(13), body, Qt::AlignLeft | Qt::AlignVCenter);
    art::Text(p, QRectF(left, 282, 236, 20), QStringLiteral("连接了多个摄像头？"), art::Font(13),
              body, Qt::AlignLeft | Qt::AlignVCenter);
    // Markers in front of the two link lines.
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kAccent);
    // Each marker is placed about 9 pixels below its link's top, at 261 and 317, and about 8
    // pixels left of the link's x of 414 or 410.
    p.drawEllipse(QPointF(405.5, 261), 2.5, 2.5);
    p.drawEllipse(QPointF(401.5, 317), 2.5, 2.5);
    return image;
}

}  // namespace

void DrawPictureArt(ArtSet& art) {
    // Keys are paths relative to the output folder. QMap assignment replaces any picture an
    // earlier Draw call stored under the same key.
    art["control/slider_channel.png"] = SliderChannel();
    art["control/slider_thumb.png"] = SliderThumb();
    art["control/progress_frame.png"] = ProgressFrame();
    art["control/progress_step.png"] = ProgressStep();
    for (int digit = 1; digit <= 3; ++digit) {
        art[QStringLiteral("countdown/digit_%1.png").arg(digit)] = Digit(digit);
    }
    art["countdown/cell.png"] = CountdownCell();
    // Writes shots_0 to shots_4. shots_0 has all four slots empty and shots_4 has all four filled.
    for (int taken = 0; taken <= 4; ++taken) {
        art[QStringLiteral("countdown/shots_%1.png").arg(taken)] = ShotIndicator(taken);
    }
    // Effects 0 to 3 are tinted versions of the sample picture; effect 4 is its grey version.
    for (int effect = 0; effect < 5; ++effect) {
        art[QStringLiteral("effect/effect_%1.png").arg(effect)] = EffectThumbnail(effect);
    }
    art["panel/strip_selection.png"] = StripSelection();
    art["panel/group_caption.png"] = GroupCaption();
    art["panel/shootbar_top.png"] = ShootBarTop();
    art["panel/settings_frame.png"] = SettingsFrame();
    art["panel/no_camera.png"] = NoCamera();
    art["panel/watermark.png"] = Watermark();
}
