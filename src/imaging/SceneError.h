// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Why a scene file cannot be played.
enum class SceneError {
    None,
    Unreadable,   // missing, not a plain file, or it cannot be read
    NotAPicture,  // broken, or not a picture at all
    TooLarge,     // a canvas beyond kMaxSceneSide
    FileTooBig,   // more than kMaxSceneFileBytes
};

// What a scene may be: scenes are made at the camera's frame size, so anything near these
// limits is a mistake, and beyond them one frame alone would take tens of megabytes.
constexpr int kMaxSceneSide = 4096;
constexpr qint64 kMaxSceneFileBytes = qint64(64) << 20;

// The message that tells the user why the scene at `path` is not used.
QString SceneErrorText(const QString& path, SceneError error);
