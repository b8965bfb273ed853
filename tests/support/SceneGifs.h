// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

#include "LoopingGif.h"

// Animated GIF scenes written with giflib, for the scene tests and benchmarks. Colours map onto a
// fixed palette: entry 0 is transparent (alpha below 128), the others a 6×6×6 cube, so colours
// whose channels are multiples of 51 come back exactly.
namespace SceneGifs {

// How a frame leaves the canvas for the next one, and a frame: a patch drawn at a point.
using Disposal = LoopingGif::Disposal;
using Frame = LoopingGif::Frame;

// A looping GIF of the given canvas; empty when giflib refuses the frames.
QByteArray Write(QSize canvas, const QList<Frame>& frames);

// Whole-canvas frames of one colour each, every one `delayCs` long.
QByteArray SolidFrames(QSize canvas, const QList<QRgb>& colours, int delayCs);

// A long scene as people make them: a first frame with an opaque band around a transparent
// middle, then frames - 1 small patches (a light running along the band, each restored before
// the next). A 640×480 scene of 1500 frames is about 200 KB.
QByteArray RunningLight(QSize canvas, int frames, int delayCs);

// Where frame k (k ≥ 1) of RunningLight puts its light, and the colours it uses.
QRect RunningLightAt(QSize canvas, int frames, int k);
constexpr QRgb kBandColour = 0xFF3366CC;
constexpr QRgb kLightColour = 0xFFFFFF33;

}  // namespace SceneGifs
