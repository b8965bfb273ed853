// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The default scenes: pictures with a transparent middle, drawn at the camera's 640×480.
namespace SceneArt {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Scene {
    QString fileName;
    QImage image;
};

QList<Scene> StillScenes();

}  // namespace SceneArt
