// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <memory>

#include "imaging/PlayableScene.h"
#include "imaging/SceneError.h"

// A scene file read and prepared for the frame pipeline, or why it cannot be.
struct SceneLoadResult {
    SceneError error = SceneError::None;
    std::unique_ptr<PlayableScene> scene;
    QImage firstFrame;  // for the scene list's thumbnail
};

// Reads a scene file into memory (it is not kept open), checks it and decodes its first frame;
// an animation gets its decoder, already running. Takes as long as the file needs: call it off
// the user-interface thread.
SceneLoadResult OpenSceneFile(const QString& path);

// The quick checks only (a plain file within the size limit that starts like a picture); reads
// a few bytes of it.
SceneError ProbeSceneFile(const QString& path);
