// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Writes ARGB frames of one size as a looping GIF: one palette for all frames, entry 0
// transparent (pixels under half opacity), each frame cleared before the next is drawn.
bool WriteLoopingGif(const QString& path, const std::vector<QImage>& frames, int delayCs);
