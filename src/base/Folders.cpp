// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/DataLayout.h"

namespace {

// An empty field means not yet computed, so a folder that comes out empty is computed again on
// every call.
struct FolderCache {
    QString data;
    QString shared;
    QString temp;
    QString userBase;
    QString editor;
};

FolderCache& Cache() {
    static FolderCache cache;
    return cache;
}

// An empty string stays empty rather than becoming "/".
QString WithSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

}  // namespace

QString GetDataFolder() {
    FolderCache& cache = Cache();
    // One layout fills both data and shared folders; the data path is cached even when creating it
    // fails.
    if (cache.data.isEmpty()) {
        const DataLayout layout = DataLayout::ForThisProgram();
        cache.data = layout.userFolder;
        cache.shared = layout.sharedFolder;
        EnsureFolder(cache.data);
    }
    return cache.data;
}

QString GetSharedDataFolder() {
    // Called for its side effect: the first call fills cache.shared.
    GetDataFolder();
    return Cache().shared;
}

QString GetSoundFolder() {
    return GetSharedDataFolder() + QStringLiteral("Sound/");
}

QString GetShippedSceneFolder() {
    return GetSharedDataFolder() + QStringLiteral("bianKuang/");
}

QString GetSceneFolder() {
    const QString folder = GetDataFolder() + QStringLiteral("bianKuang/");
    // Runs on every call, so a deleted scene folder is made again.
    EnsureFolder(folder);
    return folder;
}

QString GetTempFolder() {
    FolderCache& cache = Cache();
    if (cache.temp.isEmpty()) {
        cache.temp = GetDataFolder() + QStringLiteral("Temp/");
        // mkdir makes one level only and relies on GetDataFolder having made the data folder.
        QDir().mkdir(cache.temp);
    }
    return cache.temp;
}

QString GetUserBaseFolder() {
    FolderCache& cache = Cache();
    if (cache.userBase.isEmpty()) {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Nothing is cached on failure, so a documents folder that appears later is picked up.
        if (documents.isEmpty()) {
            return {};
        }
        cache.userBase = WithSlash(documents) + QStringLiteral("Zemra闪图/");
    }
    return cache.userBase;
}

QString GetPhotoGalleryFolder() {
    return GetUserBaseFolder() + QStringLiteral("Zemra拍照图片库/");
}

QString GetEmoticonGalleryFolder() {
    return GetPhotoGalleryFolder() + QStringLiteral("GIF动画图库/");
}

QString GetEditorFolder() {
    FolderCache& cache = Cache();
    if (cache.editor.isEmpty()) {
        // findExecutable searches PATH; the folder holding the executable is cached with "/"
        // appended.
        const QString editor = QStandardPaths::findExecutable(QStringLiteral("zemra"));
        if (!editor.isEmpty()) {
            cache.editor = WithSlash(QFileInfo(editor).absolutePath());
        }
    }
    return cache.editor;
}

bool EnsureFolder(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    const QFileInfo info(path);
    // An existing folder succeeds without a check that it is writable.
    if (info.isDir()) {
        return true;
    }
    if (info.exists()) {
        return false;  // a file (or something else) is in the way
    }
    return QDir().mkpath(path);
}

void ResetFolderCaches() {
    // Every later call computes and creates its folder again.
    Cache() = FolderCache{};
}
