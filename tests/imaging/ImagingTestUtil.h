// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "modules/imagelib/ImageObject.h"

// An image-library picture as a top-down Format_RGB32 QImage (8-bit pictures through their
// palette); alpha planes are not included.
QImage ToQImage(ImageObject* object);

// The alpha plane as a top-down Format_Grayscale8 image; null when there is none.
QImage AlphaToQImage(ImageObject* object);

// A GIF file read back with giflib, each frame composited over the ones before it as a viewer
// shows it.
struct DecodedGif {
    bool ok = false;
    int width = 0;
    int height = 0;
    bool loops = false;
    QList<QImage> frames;  // Format_RGB32, width × height
    QList<QRect> frameRects;
    QList<int> delaysCs;
};
DecodedGif DecodeGif(const QString& path);

// Peak signal-to-noise ratio over the colour channels, in dB (1000 for identical pictures).
double Psnr(const QImage& a, const QImage& b);

// A camera-like shot (Format_RGB32): a soft background, a face that moves a little with
// shotIndex, and sensor noise that differs from shot to shot.
QImage MakeTestShot(int width, int height, int shotIndex);

// Pixels of a and b (same size) of which at least one colour channel differs by more than
// limit; -1 when the sizes differ.
long long FarOffPixels(const QImage& a, const QImage& b, int limit);
