// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

#include <optional>

#include "imaging/SceneList.h"
#include "imaging/ThumbnailLoader.h"

class QListWidget;

// Draws a scene item: its thumbnail centred in the cell, an orange border around the chosen
// scene and a light gray one around the others. Items have no text.
class SceneItemDelegate : public QStyledItemDelegate {
  public:
    static constexpr QSize kCellSize{102, 82};
    static constexpr QRgb kSelectedBorder = 0xFFFFAE17;
    static constexpr QRgb kBorder = 0xFFC6C6C6;
    static constexpr int kThumbnailRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The local scene list (control 1040): the scene files of the scene folder, shown as 80×60
// thumbnails in 102×82 cells. The list widget mirrors a SceneList row by row. The thumbnails
// are made on a worker thread and fill the list as they arrive, in name order.
class LocalSceneList {
  public:
    explicit LocalSceneList(QListWidget* list);
    ~LocalSceneList();

    // Reads the scene folder when the list is empty (and not being read); a list holding items
    // stays as it is.
    void FillIfEmpty(const QString& sceneFolder);
    // While held, a fill waits (start-up holds it until the live picture is up); releasing it
    // starts a fill that waited.
    void HoldThumbnails(bool held);
    bool ThumbnailsHeld() const { return held_; }
    // True while a fill waits or runs.
    bool IsFilling() const { return waitingFolder_.has_value() || loader_.IsRunning(); }
    // A scene already loaded (a new download) gets an item at the end.
    void Append(const QString& path, const ImageWrapper& picture);
    // Deletes the scene file (hides a shipped scene) and its item, without asking. False (the
    // item stays) when the file cannot be deleted.
    bool DeleteAt(int row);

    int Count() const { return scenes_.Count(); }
    QString PathAt(int row) const;
    QListWidget* Widget() const { return list_; }

  private:
    void StartFill(const QString& sceneFolder);
    void OnThumbnails(quint64 job, const QList<ThumbnailLoader::Thumbnail>& batch);
    void AddItem(int row);

    QListWidget* list_;
    QString sceneFolder_;
    SceneList scenes_;
    ThumbnailLoader loader_;
    quint64 job_ = 0;
    bool held_ = false;
    std::optional<QString> waitingFolder_;
    // Items placed by the fill under way; scenes appended meanwhile stay after them.
    int filled_ = 0;
};
