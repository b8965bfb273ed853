// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/External.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "base/Folders.h"
#include "imaging/ApplySceneEvent.h"
#include "online/SceneDownloadDialog.h"
#include "online/SceneUrl.h"
#include "platform/Dialogs.h"
#include "platform/MessageEvent.h"

CExternal::CExternal(Services& services, QObject* parent) : QObject(parent), services_(services) {}

int CExternal::ShowDialog(const QString& first, const QString& second) {
    return ShowDialog2(first, second, 300, 280);
}

int CExternal::ShowDialog2(const QString&, const QString&, int, int) {
    return 0;
}

int CExternal::InstallFrame(const QString&, const QString&) {
    return 0;
}

int CExternal::InstallMark(const std::optional<QString>& url,
                           const std::optional<QString>& second) {
    if (!url || !second || !cameraRunning_ || !cameraRunning_() || downloading_) {
        return 0;
    }
    const std::optional<SceneUrl> scene = CheckSceneUrl(*url);
    if (!scene) {
        return 0;
    }
    const QString folder = GetSceneFolder();
    const QString destination = folder + scene->fileName;
    // The name is plain, so this holds; kept as the last word on where a page may write.
    if (QDir::cleanPath(QFileInfo(destination).absolutePath()) !=
        QDir::cleanPath(QDir(folder).absolutePath())) {
        return 0;
    }
    const QFileInfo existing(destination);
    if (existing.exists() || existing.isSymLink()) {
        if (existing.isFile()) {
            SendApplyScene(mainWindow_.data(), destination, false);
        }
        return 0;
    }
    Download(scene->url, scene->fileName, destination);
    return 0;
}

void CExternal::Download(const QString& url, const QString& fileName, const QString& destination) {
    downloading_ = true;
    SceneDownloadDialog dialog(
        services_,
        SceneDownloadRequest{QStringLiteral("下载场景"),
                             QStringLiteral("下载场景 ") + fileName + QStringLiteral("，请稍候..."),
                             url, destination},
        mainWindow_);
    const bool whole = dialog.DoModal() == IDOK && dialog.IsComplete();
    downloading_ = false;
    if (!whole) {
        // The dialog left nothing of its download; a file now under that name is not ours.
        return;
    }
    if (dialog.StopRequested()) {
        // The user said stop, even though the file had arrived by then.
        QFile::remove(destination);
        return;
    }
    SendApplyScene(mainWindow_.data(), destination, true);
}
