#pragma once

#include <QStyledItemDelegate>

#include "imaging/SceneList.h"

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
// thumbnails in 102×82 cells. The list widget mirrors a SceneList row by row.
class LocalSceneList {
  public:
    explicit LocalSceneList(QListWidget* list);

    // Reads the scene folder when the list is empty; a list holding items stays as it is.
    void FillIfEmpty(const QString& sceneFolder);
    // A scene already loaded (a new download) gets an item at the end.
    void Append(const QString& path, const ImageWrapper& picture);
    // Deletes the scene file (hides a shipped scene) and its item, without asking. False (the
    // item stays) when the file cannot be deleted.
    bool DeleteAt(int row);

    int Count() const { return scenes_.Count(); }
    QString PathAt(int row) const;
    QListWidget* Widget() const { return list_; }

  private:
    void AddItem(int row);

    QListWidget* list_;
    QString sceneFolder_;
    SceneList scenes_;
};
