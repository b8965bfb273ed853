// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMap>
#include <QString>

// The default skin's pictures by file name (relative to the skin folder, "/" between levels).
using ArtSet = QMap<QString, QImage>;

// Window outlines, captions and caption buttons.
void DrawFrameArt(ArtSet& art);
// Every button strip.
void DrawButtonArt(ArtSet& art);
// Edit boxes and drop-down lists.
void DrawFieldArt(ArtSet& art);
// Slider, progress bar, countdown, effect thumbnails, strip pieces, the no-camera picture, the
// watermark and the other single pictures.
void DrawPictureArt(ArtSet& art);
