// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/LocalSceneList.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPainter>

#include "base/SceneShelf.h"
#include "ui/main/HandCursorOverItems.h"

void SceneItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    const QRect cell = option.rect;
    // The thumbnail comes from kThumbnailRole, set by AddItem; an item without one draws only its
    // border.
    const QImage thumbnail = index.data(kThumbnailRole).value<QImage>();
    if (!thumbnail.isNull()) {
        // The thumbnail is centred: an 80×60 picture in a 102×82 cell is drawn 11 pixels right of
        // and 11 below the cell's corner.
        painter->drawImage(QPoint(cell.left() + (cell.width() - thumbnail.width()) / 2,
                                  cell.top() + (cell.height() - thumbnail.height()) / 2),
                           thumbnail);
    }
    // Antialiasing is off so the borders fall on whole pixels.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    // Pens are centred on the rectangle's edges, as the borders were always drawn.
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(QColor::fromRgba(kSelectedBorder), 2.0));
        // For a cell at (0,0) the rectangle runs from x 3 to 100 and y 1 to 81; the 2-pixel pen
        // then covers x 2..4 and 99..101 and y 0..2 and 80..82, all inside the cell.
        painter->drawRect(
            QRectF(cell.left() + 3, cell.top() + 1, cell.width() - 5, cell.height() - 2));
    } else {
        painter->setPen(QPen(QColor::fromRgba(kBorder), 1.0));
        // The 1-pixel border is drawn on the rectangle from x 2 to 100 and y 1 to 81 of a cell at
        // (0,0).
        painter->drawRect(
            QRectF(cell.left() + 2, cell.top() + 1, cell.width() - 4, cell.height() - 2));
    }
    painter->restore();
}

QSize SceneItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return kCellSize;
}

LocalSceneList::LocalSceneList(QListWidget* list)
    : list_(list), loader_(SceneList::kThumbnailSize) {
    // The connection's context is the loader, so it ends when the loader is destroyed with this
    // object.
    QObject::connect(&loader_, &ThumbnailLoader::thumbnailsReady, &loader_,
                     [this](quint64 job, const QList<ThumbnailLoader::Thumbnail>& batch) {
                         OnThumbnails(job, batch);
                     });
    // The delegate and HandCursorOverItems below are parented to the list and freed with it.
    list_->setItemDelegate(new SceneItemDelegate(list_));
    list_->setIconSize(SceneList::kThumbnailSize);
    list_->setGridSize(SceneItemDelegate::kCellSize);
    list_->setSpacing(0);
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The list emits customContextMenuRequested instead of showing a menu of its own.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setFrameShape(QFrame::NoFrame);
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    list_->setPalette(palette);
    new HandCursorOverItems(list_);
}

LocalSceneList::~LocalSceneList() = default;

void LocalSceneList::FillIfEmpty(const QString& sceneFolder) {
    if (!scenes_.IsEmpty() || IsFilling()) {
        return;
    }
    // While held the folder is only remembered; a second call while it waits returns above,
    // because IsFilling is true, so the first folder is kept.
    if (held_) {
        waitingFolder_ = sceneFolder;
        return;
    }
    StartFill(sceneFolder);
}

void LocalSceneList::HoldThumbnails(bool held) {
    held_ = held;
    // Holding again does not stop a fill already running, and a waiting folder starts only on
    // release.
    if (!held_ && waitingFolder_) {
        const QString folder = *waitingFolder_;
        // Cleared before StartFill so that IsFilling then depends on the loader alone.
        waitingFolder_.reset();
        StartFill(folder);
    }
}

void LocalSceneList::StartFill(const QString& sceneFolder) {
    // FillIfEmpty starts a fill only with no scenes, so clearing the widget keeps it in step with
    // the empty SceneList.
    list_->clear();
    sceneFolder_ = sceneFolder;
    // A new fill places its items from row 0, ahead of any scenes appended while it runs.
    filled_ = 0;
    // The program's scene folder brings an installed program's shipped scenes along.
    job_ = loader_.Start([sceneFolder] { return SceneShelf::ForSceneFolder(sceneFolder).Files(); });
}

void LocalSceneList::OnThumbnails(quint64 job, const QList<ThumbnailLoader::Thumbnail>& batch) {
    // Batches from an earlier job are ignored, so only the latest fill reaches the list.
    if (job != job_) {
        return;
    }
    for (const ThumbnailLoader::Thumbnail& thumbnail : batch) {
        // A scene added meanwhile (a download) may have been listed too.
        if (scenes_.IndexOf(thumbnail.path) >= 0) {
            continue;
        }
        // Inserting at filled_ keeps the fill's scenes in their order ahead of appended ones: with
        // filled_ at 2 and one appended scene in row 2, the next thumbnail takes row 2 and pushes
        // the appended scene to row 3.
        scenes_.Insert(filled_, thumbnail.path, thumbnail.image);
        AddItem(filled_);
        ++filled_;
    }
}

void LocalSceneList::Append(const QString& path, const ImageWrapper& picture) {
    const int before = scenes_.Count();
    scenes_.Append(path, picture);
    // An item is added only when the SceneList grew, so the widget keeps one row per scene.
    if (scenes_.Count() > before) {
        AddItem(before);
    }
}

bool LocalSceneList::DeleteAt(int row) {
    // A shipped scene is only hidden for this user; a user's own scene file is deleted.
    if (row < 0 || row >= scenes_.Count() ||
        !SceneShelf::ForSceneFolder(sceneFolder_).Remove(scenes_.At(row).path)) {
        return false;
    }
    // The scene and its item are dropped at the same row, keeping the two in step; takeItem hands
    // the item back, so it is deleted here.
    scenes_.Drop(row);
    delete list_->takeItem(row);
    // Removing a filled row moves the fill's insertion point back by one: deleting row 1 with
    // filled_ at 3 leaves 2; rows after it do not change it.
    if (row < filled_) {
        --filled_;
    }
    return true;
}

QString LocalSceneList::PathAt(int row) const {
    // An out-of-range row gives an empty string.
    return row >= 0 && row < scenes_.Count() ? scenes_.At(row).path : QString();
}

void LocalSceneList::AddItem(int row) {
    const SceneItem& scene = scenes_.At(row);
    auto* item = new QListWidgetItem;
    // The path is kept in Qt::UserRole and the first frame of the thumbnail in kThumbnailRole, or
    // a null image when there is none. The tooltip drops only the last suffix: "beach.day.png"
    // shows "beach.day".
    item->setData(Qt::UserRole, scene.path);
    item->setData(SceneItemDelegate::kThumbnailRole,
                  scene.thumbnail ? scene.thumbnail->Frames().value(0) : QImage());
    item->setToolTip(QFileInfo(scene.path).completeBaseName());
    // Inserting at the scene's own row keeps the widget matching the SceneList row for row.
    list_->insertItem(row, item);
}
