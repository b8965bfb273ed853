// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>

// An animated scene of the given size (Format_ARGB32 frames): an opaque border whose colour
// changes, a transparent middle, and soft half-transparent bubbles that move.
QList<QImage> MakeBenchScene(int width, int height, int frames);

// A small half-transparent watermark with a word on it.
QImage MakeBenchWatermark();
