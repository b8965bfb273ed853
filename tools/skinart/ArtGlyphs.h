// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// Line icons of the default skin, each drawn into a square-ish box in one colour.
namespace glyph {

void Camera(QPainter& painter, const QRectF& box, const QColor& colour);
void Folder(QPainter& painter, const QRectF& box, const QColor& colour);
void Picture(QPainter& painter, const QRectF& box, const QColor& colour);
void Smiley(QPainter& painter, const QRectF& box, const QColor& colour);
void Wand(QPainter& painter, const QRectF& box, const QColor& colour);
void Save(QPainter& painter, const QRectF& box, const QColor& colour);
void Pencil(QPainter& painter, const QRectF& box, const QColor& colour);
void Copy(QPainter& painter, const QRectF& box, const QColor& colour);
void Back(QPainter& painter, const QRectF& box, const QColor& colour);
void Chevron(QPainter& painter, const QRectF& box, const QColor& colour, bool right);
void ChevronDown(QPainter& painter, const QRectF& box, const QColor& colour);

// Caption buttons: crisp 1-pixel lines centred in the box.
void Minimise(QPainter& painter, const QRectF& box, const QColor& colour);
void Maximise(QPainter& painter, const QRectF& box, const QColor& colour);
void Restore(QPainter& painter, const QRectF& box, const QColor& colour);
void Close(QPainter& painter, const QRectF& box, const QColor& colour);

}  // namespace glyph
