#include "imaging/SceneList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "imaging/ColourEffects.h"
#include "imaging/FrameGrabberCB.h"
#include "skin/LoadImageFile.h"

std::unique_ptr<ImageWrapper> MakeSceneThumbnail(const QImage& picture) {
    if (picture.isNull()) {
        return nullptr;
    }
    const QImage thumbnail =
        picture.scaled(SceneList::kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    return std::make_unique<ImageWrapper>(thumbnail);
}

int SceneList::Fill(const QString& sceneFolder) {
    if (!items_.empty()) {
        return Count();
    }
    const QDir folder(sceneFolder);
    const QFileInfoList files =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QFileInfo& file : files) {
        paths << file.filePath();
    }
    return FillFiles(paths);
}

int SceneList::FillFiles(const QStringList& paths) {
    if (!items_.empty()) {
        return Count();
    }
    for (const QString& path : paths) {
        // Only the first frame is needed for the thumbnail.
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QImage first = reader.read();
        std::unique_ptr<ImageWrapper> thumbnail = MakeSceneThumbnail(first);
        if (thumbnail) {
            items_.push_back({path, std::move(thumbnail)});
        }
    }
    return Count();
}

void SceneList::Append(const QString& path, const ImageWrapper& picture) {
    std::unique_ptr<ImageWrapper> thumbnail = MakeSceneThumbnail(picture.Frames().value(0));
    if (thumbnail) {
        items_.push_back({path, std::move(thumbnail)});
    }
}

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

void SceneList::Drop(int index) {
    if (index >= 0 && index < Count()) {
        items_.erase(items_.begin() + index);
    }
}

int SceneList::IndexOf(const QString& path) const {
    for (int i = 0; i < Count(); ++i) {
        if (items_[i].path == path) {
            return i;
        }
    }
    return -1;
}

bool SelectScene(CFrameGrabberCB& grabber, const QString& path, bool cameraAvailable) {
    if (!cameraAvailable) {
        return false;
    }
    std::unique_ptr<ImageWrapper> scene = LoadImageFile(path);
    if (!scene) {
        return false;
    }
    grabber.SetOverlay(std::move(scene));
    return true;
}

bool ApplySceneFile(CFrameGrabberCB& grabber, SceneList& list, const QString& path, bool isNew) {
    std::unique_ptr<ImageWrapper> scene = LoadImageFile(path);
    const bool loaded = scene != nullptr;
    if (loaded && isNew) {
        list.Append(path, *scene);
    }
    grabber.SetOverlay(std::move(scene));
    return loaded;
}

void ClearScene(CFrameGrabberCB& grabber) {
    grabber.SetOverlay(nullptr);
    ResetColourEffect(grabber);
}
