// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/DataLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/InstallPaths.h"

namespace {

// cleanPath drops a trailing slash and collapses doubled ones, so one is added back:
// "/opt/app//Data/" becomes "/opt/app/Data/".
QString FolderString(const QString& path) {
    QString folder = QDir::cleanPath(path);
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

// The path must exist, be a folder and be writable.
bool IsWritableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

}  // namespace

DataLayout DataLayout::Find(const QString& programFolder, const QString& overrideFolder,
                            const QString& dataHome) {
    // The override is used as given; it is neither checked nor created here.
    if (!overrideFolder.isEmpty()) {
        const QString folder = FolderString(overrideFolder);
        return {folder, folder};
    }
    const QString portable = FolderString(programFolder + QStringLiteral("/Data"));
    if (IsWritableFolder(portable)) {
        return {portable, portable};
    }
    const QString shared = FolderString(programFolder + QLatin1Char('/') +
                                        QLatin1String(ZEMRA_SHARED_DATA_FROM_PROGRAM));
    const bool haveShared = QFileInfo(shared).isDir();
    // No share folder and a writable program folder: portable, with "Data/" still to be created.
    if (!haveShared && IsWritableFolder(programFolder)) {
        return {portable, portable};
    }
    const QString user = FolderString(dataHome + QStringLiteral("/zemrapaizhao"));
    // Reached when the program is installed; shared data falls back to the existing but unwritable
    // "Data/" beside the program.
    return {user, haveShared ? shared : portable};
}

DataLayout DataLayout::ForThisProgram() {
    QString program = QCoreApplication::applicationDirPath();
    if (program.isEmpty()) {
        // An empty application folder falls back to the working directory.
        program = QDir::currentPath();
    }
    // An unset ZEMRA_DATA_DIR gives an empty string, which Find treats as no override.
    return Find(program, qEnvironmentVariable("ZEMRA_DATA_DIR"),
                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString InstalledModuleFolder(const QString& programFolder) {
    return FolderString(programFolder + QLatin1Char('/') +
                        QLatin1String(ZEMRA_MODULES_FROM_PROGRAM));
}
