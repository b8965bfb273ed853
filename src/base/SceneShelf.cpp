// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/SceneShelf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <utility>

#include "base/Folders.h"

namespace {

QFileInfoList FilesOf(const QString& folder) {
    // An empty folder gives no files instead of the current directory that QDir("") would list.
    // Hidden and system files count too.
    if (folder.isEmpty()) {
        return {};
    }
    return QDir(folder).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString Cleaned(const QString& folder) {
    // Normalises separators and drops a trailing '/', so "a/b/" and "a//b" compare equal to "a/b";
    // empty stays empty.
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

}  // namespace

SceneShelf::SceneShelf(QString userFolder, QString shippedFolder, QString hiddenListPath)
    : userFolder_(std::move(userFolder)),
      shippedFolder_(std::move(shippedFolder)),
      hiddenListPath_(std::move(hiddenListPath)) {
    // The same folder given twice would list every file twice and treat the user's files as
    // shipped, so the shipped one is dropped.
    if (Cleaned(shippedFolder_) == Cleaned(userFolder_)) {
        shippedFolder_.clear();
    }
}

SceneShelf SceneShelf::ForSceneFolder(const QString& sceneFolder) {
    // Only the program's own scene folder is paired with the shipped folder and the hidden list.
    if (Cleaned(sceneFolder) != Cleaned(GetSceneFolder())) {
        return SceneShelf(sceneFolder, QString(), QString());
    }
    return SceneShelf(sceneFolder, GetShippedSceneFolder(),
                      GetDataFolder() + QStringLiteral("hidden-scenes.txt"));
}

QStringList SceneShelf::HiddenNames() const {
    QFile file(hiddenListPath_);
    if (hiddenListPath_.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList names;
    // Trimming also drops a '\r', so a list with CR LF ends reads the same; blank lines are
    // skipped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString name = QString::fromUtf8(line.trimmed());
        if (!name.isEmpty()) {
            names << name;
        }
    }
    return names;
}

QStringList SceneShelf::Files() const {
    QStringList paths;
    QSet<QString> userNames;
    for (const QFileInfo& file : FilesOf(userFolder_)) {
        paths << file.filePath();
        // Names are kept for the shadowing check below, which compares them with case.
        userNames.insert(file.fileName());
    }
    if (!shippedFolder_.isEmpty()) {
        const QStringList hiddenList = HiddenNames();
        const QSet<QString> hidden(hiddenList.cbegin(), hiddenList.cend());
        for (const QFileInfo& file : FilesOf(shippedFolder_)) {
            if (!userNames.contains(file.fileName()) && !hidden.contains(file.fileName())) {
                paths << file.filePath();
            }
        }
    }
    // The sort is stable, so names equal but for case keep their order: a user's "Beach.png" stays
    // before a shipped "beach.png".
    std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
    });
    return paths;
}

bool SceneShelf::IsShipped(const QString& path) const {
    return !shippedFolder_.isEmpty() &&
           Cleaned(QFileInfo(path).absolutePath()) == Cleaned(shippedFolder_);
}

bool SceneShelf::Remove(const QString& path) const {
    if (!IsShipped(path)) {
        // A user's file that is already gone counts as removed.
        return !QFileInfo::exists(path) || QFile::remove(path);
    }
    const QString name = QFileInfo(path).fileName();
    QStringList names = HiddenNames();
    // A name already in the list needs no write.
    if (names.contains(name)) {
        return true;
    }
    names << name;
    // QSaveFile writes a temporary file that commit puts in place, so a failed write leaves the
    // old list intact.
    QSaveFile list(hiddenListPath_);
    if (hiddenListPath_.isEmpty() || !list.open(QIODevice::WriteOnly)) {
        return false;
    }
    list.write((names.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return list.commit();
}
