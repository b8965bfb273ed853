// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The animated default scene: snow falling past the edges of the picture, written as a looping
// GIF whose first palette entry is transparent.
namespace AnimatedScene {

constexpr int kFrames = 12;
constexpr int kDelayCs = 10;

bool WriteSnowfall(const QString& path);

}  // namespace AnimatedScene
