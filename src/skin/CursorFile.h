// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPoint>

// A cursor's picture and hot spot, decoded from the bytes of a cursor file.
struct CursorPicture {
    QImage image;  // ARGB32; null when the bytes are not a cursor
    QPoint hotSpot;
};

// Decodes a cursor file (.cur), an icon file (.ico, hot spot in the middle) or the first frame of
// an animated cursor (.ani). Of several pictures the 32 x 32 one is taken, else the first. Every
// offset and size in the file is checked against the bytes given.
CursorPicture DecodeCursorFile(QByteArrayView bytes);
