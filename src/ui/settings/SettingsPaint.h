// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// The settings dialog's own picture over its skinned frame (window coordinates).
struct SettingsBackdrop {
    QSize windowSize;
    int captionHeight = 0;
    // Where the pages lie; the page frame is drawn 5 pixels out from it.
    QRect pageRect;
    // The page frame picture (drawn nine-sliced, 2-pixel corners); null draws none.
    const QImage* pageFrame = nullptr;
    // The frame's bottom row, left to right: its outline is drawn again over the button band.
    QImage bottomLeft, bottomMid, bottomRight;
};

// Below the caption and inside the side borders: the light face (0xEBF3F9) down to 40 pixels
// above the bottom, a white line 42 pixels above the bottom, the button band (a vertical
// gradient from 0xD7EDFD to 0xDDF0FE over its 40 pixels) with the bottom row's outline kept,
// and the page frame.
void DrawSettingsBackdrop(QPainter& painter, const SettingsBackdrop& backdrop);

// A separator on a settings page: a line in 0xD5E3F1 at y and a white line below it, running
// from x = left up to (not including) right.
void DrawSeparatorPair(QPainter& painter, int left, int right, int y);
