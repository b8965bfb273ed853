// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/SceneFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "imaging/SceneDecoder.h"
#include "imaging/SceneReader.h"

namespace {

// A missing path or a folder fails isFile; the size checked is the one on disk right now.
SceneError CheckFile(const QFileInfo& info) {
    if (!info.isFile()) {
        return SceneError::Unreadable;
    }
    return info.size() > kMaxSceneFileBytes ? SceneError::FileTooBig : SceneError::None;
}

}  // namespace

// canRead looks at the first bytes only; nothing is decoded.
SceneError ProbeSceneFile(const QString& path) {
    const SceneError error = CheckFile(QFileInfo(path));
    if (error != SceneError::None) {
        return error;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return SceneError::Unreadable;
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return reader.canRead() ? SceneError::None : SceneError::NotAPicture;
}

SceneLoadResult OpenSceneFile(const QString& path) {
    SceneLoadResult result;
    result.error = CheckFile(QFileInfo(path));
    if (result.error != SceneError::None) {
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = SceneError::Unreadable;
        return result;
    }
    // The file may have grown since it was looked at.
    QByteArray bytes = file.read(kMaxSceneFileBytes + 1);
    // The bytes are now in memory, so the file does not stay open.
    file.close();
    // Asking for one byte past the limit is enough to catch a grown file without reading all of
    // it.
    if (bytes.size() > kMaxSceneFileBytes) {
        result.error = SceneError::FileTooBig;
        return result;
    }
    auto reader = std::make_unique<SceneReader>(std::move(bytes));
    auto scene = std::make_unique<PlayableScene>();
    // On failure the reader and the scene are destroyed when the function returns, and
    // result.scene stays null.
    result.error = reader->Open(scene->first);
    if (result.error != SceneError::None) {
        return result;
    }
    // A picture of its own: the scene's first frame goes to the streaming thread.
    result.firstFrame = scene->first.image.copy();
    // A still picture leaves next null and its reader is dropped; an animation's decoder starts
    // decoding at once, after the first frame.
    if (reader->IsAnimated()) {
        scene->next = std::make_unique<SceneDecoder>(std::move(reader));
    }
    result.scene = std::move(scene);
    return result;
}
