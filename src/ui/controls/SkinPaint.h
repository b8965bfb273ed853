// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;
class QWidget;

// Starts a control's picture: the control's background colour, then its parent's picture behind
// it when the parent paints through a back buffer.
void PaintParentBackground(QPainter& painter, const QWidget* control);
