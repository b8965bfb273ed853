// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

// Looping animated GIFs written with giflib, for the generated scenes and the tests' scenes: one
// palette of up to 256 colours whose entry 0 is transparent (pixels under half opacity).
namespace LoopingGif {

// How a frame leaves the canvas for the next one (the GIF disposal methods).
enum class Disposal { Keep = 1, Clear = 2, Restore = 3 };

struct Frame {
    QImage pixels;  // the patch, drawn at `at` (any format; read as ARGB)
    QPoint at;
    int delayCs = 10;
    Disposal disposal = Disposal::Keep;
};

// The palette index of an opaque colour (1 to 255); transparent pixels are index 0 already.
using IndexOf = std::function<unsigned char(QRgb colour)>;

// Entry 0 transparent, then a 6×6×6 colour cube: colours whose channels are multiples of 51
// come back exactly.
QVector<QRgb> CubePalette();
unsigned char CubeIndex(QRgb colour);

// The whole file; empty when giflib refuses the frames or the palette has more than 256 colours.
QByteArray Write(QSize canvas, const QVector<QRgb>& palette, const QList<Frame>& frames,
                 const IndexOf& indexOf);

// Writes bytes to path whole (through a temporary file), or not at all.
bool Save(const QString& path, const QByteArray& bytes);

}  // namespace LoopingGif
