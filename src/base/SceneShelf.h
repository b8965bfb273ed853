// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The scene files the local list shows. An installed program has two scene folders: the user's
// (downloads land there) and the shipped one (read-only, shared by every user). A user's scene
// hides a shipped one of the same name; deleting a shipped scene leaves its file alone and only
// hides it for this user, by its file name in a small list (UTF-8, one name per line).
class SceneShelf {
  public:
    // shippedFolder empty: the user's folder alone. Folder strings end with "/".
    SceneShelf(QString userFolder, QString shippedFolder, QString hiddenListPath);

    // The shelf of the program's scene folder (both folders when installed); any other folder
    // stands alone.
    static SceneShelf ForSceneFolder(const QString& sceneFolder);

    // Every file of both folders, in name order (ignoring case), hidden shipped ones left out.
    QStringList Files() const;
    // A user's scene: deletes its file (true when it is gone). A shipped scene: hides it (true
    // when that is recorded). On false nothing changed.
    bool Remove(const QString& path) const;
    bool IsShipped(const QString& path) const;
    QStringList HiddenNames() const;

  private:
    QString userFolder_;
    QString shippedFolder_;
    QString hiddenListPath_;
};
