// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// Camera-like pictures of the kinds that make palette reduction hard, drawn by our own code:
//   Portrait   a person by a window: skin tones, smooth wall gradients, a dark doorway, a plant
//   Fractal    a fine, many-octave natural texture (lichen on stone), the camera panning
//   NoisyRoom  a bookshelf and a person in poor light, with strong sensor noise
//   DarkRoom   an evening room lit by one lamp: dark, smooth gradients and a dim face
enum class NaturalScene { Portrait, Fractal, NoisyRoom, DarkRoom };

inline constexpr NaturalScene kNaturalScenes[] = {NaturalScene::Portrait, NaturalScene::Fractal,
                                                  NaturalScene::NoisyRoom, NaturalScene::DarkRoom};

// A short lower-case name ("portrait", "fractal", "noisy", "dark").
const char* NaturalSceneName(NaturalScene scene);

// Shot number shotIndex (0..3 in a series) of the scene, Format_RGB32: the subject moves a
// little from shot to shot and the sensor noise is new on every shot. The picture depends only
// on its arguments, and looks the same at any size (the noise is per pixel).
QImage MakeNaturalShot(NaturalScene scene, int width, int height, int shotIndex);
