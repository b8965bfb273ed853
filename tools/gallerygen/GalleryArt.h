// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <vector>

// The scenes of our gallery site: pictures of the camera's 640×480 with a clear middle, drawn
// here, and one animation.
namespace GalleryArt {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kAnimationDelayCs = 12;

struct Scene {
    QString title;
    QString fileName;
    std::vector<QImage> frames;  // one for a still picture
};

QList<Scene> Scenes();

// The scene over a sample picture, as the gallery shows it: 160×120.
QImage Thumbnail(const QImage& scene);

}  // namespace GalleryArt
