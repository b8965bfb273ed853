// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArtGlyphs.h"

#include <QPainterPath>

#include <cmath>

namespace glyph {
namespace {

// Round caps and joins keep short strokes and polyline corners soft at small sizes.
QPen Line(const QColor& colour, qreal width = 1.6) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The box's centre snapped to a pixel centre, so 1-pixel lines stay sharp.
QPointF SnappedCentre(const QRectF& box) {
    return QPointF(std::floor(box.center().x()) + 0.5, std::floor(box.center().y()) + 0.5);
}

}  // namespace

void Camera(QPainter& painter, const QRectF& box, const QColor& colour) {
    // Like most glyphs here, it works in a square of side s, the box's shorter side, centred in
    // the box, so proportions hold in non-square boxes. Every coordinate is a fraction of s. The
    // pen width grows with s but never drops below 1.4: 2.0 at s = 26 and 1.4 at s = 16.
    // save/restore keeps the pen and brush changes from leaking to the caller.
    const qreal s = qMin(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Line(colour, qMax<qreal>(1.4, s / 13)));
    QPainterPath body;
    const QRectF r(b.left() + s * 0.06, b.top() + s * 0.28, s * 0.88, s * 0.6);
    body.addRoundedRect(r, s * 0.1, s * 0.1);
    painter.drawPath(body);
    QPainterPath hump;
    // The raised part starts and ends on the body's top edge, so it joins the body outline.
    hump.moveTo(b.left() + s * 0.32, r.top());
    hump.lineTo(b.left() + s * 0.38, b.top() + s * 0.16);
    hump.lineTo(b.left() + s * 0.62, b.top() + s * 0.16);
    hump.lineTo(b.left() + s * 0.68, r.top());
    painter.drawPath(hump);
    // The ring is centred horizontally in the square and vertically in the body.
    painter.drawEllipse(QPointF(b.center().x(), r.center().y()), s * 0.17, s * 0.17);
    painter.restore();
}

void Folder(QPainter& painter, const QRectF& box, const QColor& colour) {
    const qreal s = qMin(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    painter.save();
    painter.setPen(Line(colour, qMax<qreal>(1.4, s / 14)));
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    // One closed outline with a step up from 0.38 to 0.46 across the top. The line drawn at 0.42
    // of the height spans the full width of the outline.
    path.moveTo(b.left() + s * 0.08, b.top() + s * 0.82);
    path.lineTo(b.left() + s * 0.08, b.top() + s * 0.2);
    path.lineTo(b.left() + s * 0.38, b.top() + s * 0.2);
    path.lineTo(b.left() + s * 0.46, b.top() + s * 0.3);
    path.lineTo(b.left() + s * 0.92, b.top() + s * 0.3);
    path.lineTo(b.left() + s * 0.92, b.top() + s * 0.82);
    path.closeSubpath();
    painter.drawPath(path);
    painter.drawLine(QPointF(b.left() + s * 0.08, b.top() + s * 0.42),
                     QPointF(b.left() + s * 0.92, b.top() + s * 0.42));
    painter.restore();
}

void Picture(QPainter& painter, const QRectF& box, const QColor& colour) {
    const qreal s = qMin(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    painter.save();
    painter.setPen(Line(colour, qMax<qreal>(1.4, s / 14)));
    painter.setBrush(Qt::NoBrush);
    // The frame is wider than it is tall (0.88 x 0.72). The hill polyline below is positioned
    // relative to the frame, not the square.
    const QRectF frame(b.left() + s * 0.06, b.top() + s * 0.14, s * 0.88, s * 0.72);
    painter.drawRoundedRect(frame, s * 0.1, s * 0.1);
    QPainterPath hills;
    hills.moveTo(frame.left() + s * 0.04, frame.bottom() - s * 0.1);
    hills.lineTo(frame.left() + s * 0.32, frame.top() + s * 0.36);
    hills.lineTo(frame.left() + s * 0.52, frame.top() + s * 0.56);
    hills.lineTo(frame.left() + s * 0.64, frame.top() + s * 0.44);
    hills.lineTo(frame.right() - s * 0.04, frame.bottom() - s * 0.1);
    painter.drawPath(hills);
    painter.setBrush(colour);
    // With the pen off, the dot near the frame's top-right is filled only.
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(frame.right() - s * 0.22, frame.top() + s * 0.2), s * 0.07,
                        s * 0.07);
    painter.restore();
}

void Smiley(QPainter& painter, const QRectF& box, const QColor& colour) {
    // The glyph is placed by the box centre directly rather than by a fitted square.
    const qreal s = qMin(box.width(), box.height());
    const QPointF c = box.center();
    painter.save();
    painter.setPen(Line(colour, qMax<qreal>(1.4, s / 14)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, s * 0.42, s * 0.42);
    // drawArc takes angles in sixteenths of a degree. Starting at 200 degrees and spanning 140
    // degrees counter-clockwise ends at 340 degrees, which is the lower part of the ellipse, since
    // 270 degrees is at the bottom with y pointing down.
    painter.drawArc(QRectF(c.x() - s * 0.22, c.y() - s * 0.16, s * 0.44, s * 0.38), 200 * 16,
                    140 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The eyes are slightly taller than they are wide, 0.055 against 0.07 of s.
    painter.drawEllipse(QPointF(c.x() - s * 0.14, c.y() - s * 0.1), s * 0.055, s * 0.07);
    painter.drawEllipse(QPointF(c.x() + s * 0.14, c.y() - s * 0.1), s * 0.055, s * 0.07);
    painter.restore();
}

void Wand(QPainter& painter, const QRectF& box, const QColor& colour) {
    const qreal s = qMin(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    painter.save();
    painter.setPen(Line(colour, qMax<qreal>(1.6, s / 12)));
    // The shaft runs from the lower left up to just short of the tip point below.
    painter.drawLine(QPointF(b.left() + s * 0.14, b.bottom() - s * 0.14),
                     QPointF(b.left() + s * 0.62, b.top() + s * 0.38));
    // Sparkles around the tip.
    const QPointF tip(b.left() + s * 0.72, b.top() + s * 0.28);
    painter.setPen(Line(colour, qMax<qreal>(1.2, s / 18)));
    // Four rays point up, right, down and left, each running from 0.09 s to 0.2 s out from the
    // tip. That leaves a gap at the centre: at s = 20 the rays span 1.8 to 4 pixels.
    for (int i = 0; i < 4; ++i) {
        const QPointF d[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        painter.drawLine(tip + d[i] * s * 0.09, tip + d[i] * s * 0.2);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(b.left() + s * 0.3, b.top() + s * 0.22), s * 0.05, s * 0.05);
    painter.drawEllipse(QPointF(b.right() - s * 0.12, b.top() + s * 0.62), s * 0.04, s * 0.04);
    painter.restore();
}

void Save(QPainter& painter, const QRectF& box, const QColor& colour) {
    const qreal s = qMin(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    painter.save();
    painter.setPen(Line(colour, qMax<qreal>(1.5, s / 12)));
    painter.setBrush(Qt::NoBrush);
    const qreal cx = b.center().x();
    // The stem and both arrowhead strokes end at 0.62 of s, so the arrow meets at a single point
    // above the tray.
    painter.drawLine(QPointF(cx, b.top() + s * 0.1), QPointF(cx, b.top() + s * 0.62));
    painter.drawLine(QPointF(cx - s * 0.2, b.top() + s * 0.42), QPointF(cx, b.top() + s * 0.62));
    painter.drawLine(QPointF(cx + s * 0.2, b.top() + s * 0.42), QPointF(cx, b.top() + s * 0.62));
    // The tray is an open U with no top edge, starting just below the arrow tip.
    QPainterPath tray;
    tray.moveTo(b.left() + s * 0.1, b.top() + s * 0.66);
    tray.lineTo(b.left() + s * 0.1, b.bottom() - s * 0.1);
    tray.lineTo(b.right() - s * 0.1, b.bottom() - s * 0.1);
    tray.lineTo(b.right() - s * 0.1, b.top() + s * 0.66);
    painter.drawPath(tray);
    painter.restore();
}

void Pencil(QPainter& painter, const QRectF& box, const QColor& colour) {
    const qreal s = qMin(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    painter.save();
    painter.setPen(Line(colour, qMax<qreal>(1.5, s / 12)));
    painter.setBrush(Qt::NoBrush);
    // A closed slanted outline from the lower-left point to the upper-right end. The separate line
    // further down crosses the body near that upper end.
    QPainterPath path;
    path.moveTo(b.left() + s * 0.16, b.bottom() - s * 0.16);
    path.lineTo(b.left() + s * 0.2, b.bottom() - s * 0.34);
    path.lineTo(b.right() - s * 0.3, b.top() + s * 0.16);
    path.lineTo(b.right() - s * 0.16, b.top() + s * 0.3);
    path.lineTo(b.left() + s * 0.34, b.bottom() - s * 0.2);
    path.closeSubpath();
    painter.drawPath(path);
    painter.drawLine(QPointF(b.right() - s * 0.4, b.top() + s * 0.26),
                     QPointF(b.right() - s * 0.26, b.top() + s * 0.4));
    painter.restore();
}

void Copy(QPainter& painter, const QRectF& box, const QColor& colour) {
    const qreal s = qMin(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    painter.save();
    painter.setPen(Line(colour, qMax<qreal>(1.5, s / 12)));
    painter.setBrush(Qt::NoBrush);
    // The front sheet spans 0.3..0.86 across and 0.1..0.7 down.
    painter.drawRoundedRect(QRectF(b.left() + s * 0.3, b.top() + s * 0.1, s * 0.56, s * 0.6),
                            s * 0.08, s * 0.08);
    // The back sheet is an open path that starts on the front sheet's left edge and ends on its
    // bottom edge at 0.7, so only the part not covered by the front sheet is drawn.
    QPainterPath back;
    back.moveTo(b.left() + s * 0.3, b.top() + s * 0.3);
    back.lineTo(b.left() + s * 0.14, b.top() + s * 0.3);
    back.lineTo(b.left() + s * 0.14, b.bottom() - s * 0.1);
    back.lineTo(b.left() + s * 0.66, b.bottom() - s * 0.1);
    back.lineTo(b.left() + s * 0.66, b.top() + s * 0.7);
    painter.drawPath(back);
    painter.restore();
}

void Back(QPainter& painter, const QRectF& box, const QColor& colour) {
    const qreal s = qMin(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    painter.save();
    painter.setPen(Line(colour, qMax<qreal>(1.6, s / 11)));
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(b.left() + s * 0.18, b.top() + s * 0.4);
    path.lineTo(b.right() - s * 0.34, b.top() + s * 0.4);
    // The arc's rect spans 0.42..0.88 across and 0.4..0.86 down. It starts at 90 degrees, the top
    // of the rect, and sweeps -180 degrees, clockwise on screen, through the right side to the
    // bottom at 0.86. The next line then returns left along that height.
    path.arcTo(QRectF(b.right() - s * 0.58, b.top() + s * 0.4, s * 0.46, s * 0.46), 90, -180);
    path.lineTo(b.left() + s * 0.4, b.top() + s * 0.86);
    painter.drawPath(path);
    // The two arrowhead strokes start at the path's first point.
    painter.drawLine(QPointF(b.left() + s * 0.18, b.top() + s * 0.4),
                     QPointF(b.left() + s * 0.36, b.top() + s * 0.22));
    painter.drawLine(QPointF(b.left() + s * 0.18, b.top() + s * 0.4),
                     QPointF(b.left() + s * 0.36, b.top() + s * 0.58));
    painter.restore();
}

void Chevron(QPainter& painter, const QRectF& box, const QColor& colour, bool right) {
    const qreal s = qMin(box.width(), box.height());
    const QPointF c = box.center();
    // d mirrors the x offsets, so the apex sits 0.2 s to the right of centre for right and to the
    // left otherwise. The pen width is a fixed 2.0 at every size.
    const qreal d = right ? 1 : -1;
    painter.save();
    painter.setPen(Line(colour, 2.0));
    painter.drawLine(QPointF(c.x() - d * s * 0.2, c.y() - s * 0.38),
                     QPointF(c.x() + d * s * 0.2, c.y()));
    painter.drawLine(QPointF(c.x() + d * s * 0.2, c.y()),
                     QPointF(c.x() - d * s * 0.2, c.y() + s * 0.38));
    painter.restore();
}

// A filled triangle rather than a stroke, 0.8 s wide and 0.45 s tall. In a 10 x 10 box that is 8
// by 4.5 pixels. It uses whatever render hints the caller set.
void ChevronDown(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QPointF c = box.center();
    const qreal s = qMin(box.width(), box.height());
    QPainterPath path;
    path.moveTo(c.x() - s * 0.4, c.y() - s * 0.2);
    path.lineTo(c.x() + s * 0.4, c.y() - s * 0.2);
    path.lineTo(c.x(), c.y() + s * 0.25);
    path.closeSubpath();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
    painter.restore();
}

void Minimise(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QPointF c = SnappedCentre(box);
    painter.save();
    // Antialiasing is off and the pen is 1 pixel wide, with every coordinate offset by whole
    // numbers from the snapped centre, so the lines land on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 1));
    // Two lines on adjacent rows, one and two below the centre, make the bar two pixels thick.
    painter.drawLine(QPointF(c.x() - 5, c.y() + 1), QPointF(c.x() + 4, c.y() + 1));
    painter.drawLine(QPointF(c.x() - 5, c.y() + 2), QPointF(c.x() + 4, c.y() + 2));
    painter.restore();
}

void Maximise(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QPointF c = SnappedCentre(box);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // A 9 x 9 outline whose second row is drawn again, making the top edge two pixels thick.
    painter.drawRect(QRectF(c.x() - 5, c.y() - 5, 9, 9));
    painter.drawLine(QPointF(c.x() - 5, c.y() - 4), QPointF(c.x() + 4, c.y() - 4));
    painter.restore();
}

void Restore(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QPointF c = SnappedCentre(box);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // The front square sits at the lower left, spanning x-5..x+2 and y-2..y+5, with a doubled top
    // edge.
    painter.drawRect(QRectF(c.x() - 5, c.y() - 2, 7, 7));
    painter.drawLine(QPointF(c.x() - 5, c.y() - 1), QPointF(c.x() + 2, c.y() - 1));
    // Only the part of the rear square outside the front one is drawn. The path starts on the
    // front's top edge at x-2 and ends on its right edge at x+2.
    QPainterPath back;
    back.moveTo(c.x() - 2, c.y() - 2);
    back.lineTo(c.x() - 2, c.y() - 5);
    back.lineTo(c.x() + 5, c.y() - 5);
    back.lineTo(c.x() + 5, c.y() + 2);
    back.lineTo(c.x() + 2, c.y() + 2);
    painter.drawPath(back);
    painter.restore();
}

void Close(QPainter& painter, const QRectF& box, const QColor& colour) {
    // Unlike the other caption glyphs this uses the raw centre and keeps the caller's
    // antialiasing. Flat caps make each diagonal end exactly at 4.5 pixels from the centre on both
    // axes.
    const QPointF c = box.center();
    painter.save();
    QPen pen(colour, 1.4);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(c.x() - 4.5, c.y() - 4.5), QPointF(c.x() + 4.5, c.y() + 4.5));
    painter.drawLine(QPointF(c.x() + 4.5, c.y() - 4.5), QPointF(c.x() - 4.5, c.y() + 4.5));
    painter.restore();
}

}  // namespace glyph
