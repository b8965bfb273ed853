// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "imaging/SceneFrameSource.h"

// A scene ready for the frame pipeline: the frame it starts with and, for an animation, the
// source of the frames after it (none for a still picture).
struct PlayableScene {
    SceneFrame first;
    std::unique_ptr<SceneFrameSource> next;
};
