// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "skin/ImageWrapper.h"

// One scene of the local list: its file and an 80×60 thumbnail.
struct SceneItem {
    QString path;
    std::unique_ptr<ImageWrapper> thumbnail;
};

// The logic behind the local scene list: the scene files of the scene folder, in name order.
class SceneList {
  public:
    static constexpr QSize kThumbnailSize{80, 60};

    // The files of the scene folder, in name order (any of them may turn out not to be a
    // picture).
    static QStringList ListFiles(const QString& sceneFolder);
    // Reads the folder when the list is empty (a list holding items is not read again): every
    // file that decodes as a picture becomes an item; others are skipped. Returns the count.
    int Fill(const QString& sceneFolder);
    // Puts an item with a thumbnail made elsewhere (at most 80×60) before index `at`.
    void Insert(int at, const QString& path, const QImage& thumbnail);
    // Appends an item for a scene already loaded (a newly downloaded scene).
    void Append(const QString& path, const ImageWrapper& picture);
    // Deletes the scene's file and then its item. When the file cannot be deleted the item
    // stays (so the list keeps showing what is on disk) and the result is false.
    bool Delete(int index);
    // Takes the item out of the list and leaves its file alone (its owner decided about it).
    void Drop(int index);

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    const SceneItem& At(int index) const { return items_.at(index); }
    int IndexOf(const QString& path) const;

  private:
    std::vector<SceneItem> items_;
};

// The picture scaled to fit 80×60, keeping its proportions (a 4:3 scene fills it exactly).
std::unique_ptr<ImageWrapper> MakeSceneThumbnail(const QImage& picture);
