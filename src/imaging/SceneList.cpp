// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/SceneList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

#include "imaging/ThumbnailLoader.h"

// A null picture gives no thumbnail. 640×480 becomes 80×60, and 1920×1080 becomes 80×45.
std::unique_ptr<ImageWrapper> MakeSceneThumbnail(const QImage& picture) {
    if (picture.isNull()) {
        return nullptr;
    }
    const QImage thumbnail =
        picture.scaled(SceneList::kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    return std::make_unique<ImageWrapper>(thumbnail);
}

// Hidden and system files are listed too, but folders are not; names are sorted without regard to
// case.
QStringList SceneList::ListFiles(const QString& sceneFolder) {
    const QDir folder(sceneFolder);
    const QFileInfoList files =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    paths.reserve(files.size());
    for (const QFileInfo& file : files) {
        paths << file.filePath();
    }
    return paths;
}

// A list that already holds items returns its count without looking at the folder. Each file is
// decoded here, one after another, and any file that gives a null thumbnail is left out.
int SceneList::Fill(const QString& sceneFolder) {
    if (!items_.empty()) {
        return Count();
    }
    for (const QString& path : ListFiles(sceneFolder)) {
        const QImage thumbnail = LoadThumbnail(path, kThumbnailSize);
        if (!thumbnail.isNull()) {
            Insert(Count(), path, thumbnail);
        }
    }
    return Count();
}

// A null thumbnail adds nothing. at is clamped: with 3 items, -1 becomes 0 and 10 becomes 3 (the
// end). The thumbnail is converted to ARGB32 but not scaled.
void SceneList::Insert(int at, const QString& path, const QImage& thumbnail) {
    if (thumbnail.isNull()) {
        return;
    }
    at = std::clamp(at, 0, Count());
    items_.insert(
        items_.begin() + at,
        {path, std::make_unique<ImageWrapper>(thumbnail.convertToFormat(QImage::Format_ARGB32))});
}

// When no thumbnail can be made, nothing is appended.
void SceneList::Append(const QString& path, const ImageWrapper& picture) {
    std::unique_ptr<ImageWrapper> thumbnail = MakeSceneThumbnail(picture.Frames().value(0));
    if (thumbnail) {
        items_.push_back({path, std::move(thumbnail)});
    }
}

// A file that is already gone counts as deleted, so its item goes. The path is copied before the
// erase, which would otherwise invalidate it.
bool SceneList::Delete(int index) {
    if (index < 0 || index >= Count()) {
        return false;
    }
    const QString path = items_[index].path;
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        return false;
    }
    items_.erase(items_.begin() + index);
    return true;
}

// An index out of range is ignored.
void SceneList::Drop(int index) {
    if (index >= 0 && index < Count()) {
        items_.erase(items_.begin() + index);
    }
}

// The comparison is exact and case-sensitive; the first match wins, and -1 means none.
int SceneList::IndexOf(const QString& path) const {
    for (int i = 0; i < Count(); ++i) {
        if (items_[i].path == path) {
            return i;
        }
    }
    return -1;
}
