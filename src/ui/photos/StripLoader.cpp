// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/photos/StripLoader.h"

#include "ui/photos/PictureNames.h"
#include "ui/photos/ThumbStrip.h"

StripLoader::StripLoader(CThumbStrip& strip, QObject* parent)
    : QObject(parent),
      strip_(strip),
      loader_(QSize(ThumbStripModel::kBoxWidth, ThumbStripModel::kBoxHeight)) {
    // Thumbnails arrive in batches, each tagged with the job that produced it.
    connect(&loader_, &ThumbnailLoader::thumbnailsReady, this, &StripLoader::OnThumbnails);
    connect(&loader_, &ThumbnailLoader::finished, this, [this](quint64 job) {
        // A finish from an earlier job is ignored, so only the current load clears the noted paths
        // and reports loaded.
        if (job == job_) {
            addedMeanwhile_.clear();
            emit loaded();
        }
    });
}

StripLoader::~StripLoader() = default;

void StripLoader::Load(const QString& folder, QStringView extension) {
    // Paths noted for an earlier load must not filter this one.
    addedMeanwhile_.clear();
    const QString ext = extension.toString();
    // The lambda holds its own copies of folder and ext; the job id returned is kept so batches
    // from any other job are dropped.
    job_ = loader_.Start([folder, ext] { return ListPictureFiles(folder, ext); });
}

void StripLoader::NoteAdded(const QString& path) {
    // Once no load runs there are no pictures still to come, so nothing needs to stay after them.
    if (loader_.IsRunning()) {
        addedMeanwhile_.insert(path);
    }
}

void StripLoader::Cancel() {
    loader_.Cancel();
    addedMeanwhile_.clear();
}

// The first strip index holding a path added meanwhile, so batches go in before the new shots:
// with 5 loaded items and a shot added at index 5, batches go in at 5; with no additions, at the
// end.
int StripLoader::InsertionPoint() const {
    if (!addedMeanwhile_.isEmpty()) {
        for (int i = 0; i < strip_.Count(); ++i) {
            if (addedMeanwhile_.contains(strip_.PathAt(i))) {
                return i;
            }
        }
    }
    return strip_.Count();
}

void StripLoader::OnThumbnails(quint64 job, const QList<ThumbnailLoader::Thumbnail>& batch) {
    // Drops batches from a load that was cancelled or replaced.
    if (job != job_) {
        return;
    }
    QList<ThumbStripModel::Item> items;
    items.reserve(batch.size());
    for (const ThumbnailLoader::Thumbnail& t : batch) {
        // A picture added meanwhile may have been listed too; it is in the strip already.
        if (!addedMeanwhile_.contains(t.path)) {
            items.append({t.image, t.path});
        }
    }
    strip_.Insert(InsertionPoint(), items);
}
