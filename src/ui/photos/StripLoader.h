// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include "imaging/ThumbnailLoader.h"

class CThumbStrip;

// Fills a strip from its picture folder without holding up the window: the folder is listed and
// the thumbnails decoded on a worker thread, and they go into the strip in name order as they
// arrive. Pictures added meanwhile (a new shot) stay after them, so the newest is still last.
class StripLoader : public QObject {
    Q_OBJECT

  public:
    StripLoader(CThumbStrip& strip, QObject* parent = nullptr);
    ~StripLoader() override;

    // Starts reading folder's pictures with that extension into the strip (ListPictureFiles);
    // a load under way is dropped first.
    void Load(const QString& folder, QStringView extension);
    // The owner added path to the strip itself: it stays after the pictures still to come.
    void NoteAdded(const QString& path);
    // Drops the load under way; what arrived stays in the strip.
    void Cancel();
    bool IsLoading() const { return loader_.IsRunning(); }

  signals:
    // Every picture of the folder is in the strip.
    void loaded();

  private:
    void OnThumbnails(quint64 job, const QList<ThumbnailLoader::Thumbnail>& batch);
    int InsertionPoint() const;

    CThumbStrip& strip_;
    ThumbnailLoader loader_;
    quint64 job_ = 0;
    // Paths the owner added while the load ran.
    QSet<QString> addedMeanwhile_;
};
