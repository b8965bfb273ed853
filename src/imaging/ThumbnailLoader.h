// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// A picture file decoded straight to a small size: at most box, proportions kept, never
// enlarged. A JPEG is decoded at a reduced scale by the decoder itself (no full-size picture is
// ever made). Null when the file is not a picture.
QImage LoadThumbnail(const QString& path, QSize box);

// Makes the thumbnails of many files on worker threads (one per core, up to four) and hands them
// to the thread that owns the loader in batches, in the order of the list, while that thread goes
// on with its work. A batch holds whatever was decoded since the last one was taken, so a busy
// receiver gets fewer, larger batches and is never flooded.
class ThumbnailLoader : public QObject {
    Q_OBJECT

  public:
    struct Thumbnail {
        QString path;
        QImage image;
    };
    // Lists the files of a job; runs on the worker, so a large folder is read there too.
    using Lister = std::function<QStringList()>;

    explicit ThumbnailLoader(QSize box, QObject* parent = nullptr);
    // Stops the job that runs (see Cancel).
    ~ThumbnailLoader() override;

    // Starts a job, ending the one that runs. Files that do not decode are left out. Returns the
    // job's number, which every signal of the job carries.
    quint64 Start(Lister list);
    quint64 Start(const QStringList& paths);
    // Ends the job that runs: nothing more of it arrives. Waits for the worker to put down the
    // file it is decoding.
    void Cancel();
    // True from Start until finished was emitted (or Cancel).
    bool IsRunning() const;
    QSize Box() const { return box_; }

  signals:
    void thumbnailsReady(quint64 job, const QList<ThumbnailLoader::Thumbnail>& batch);
    // Every thumbnail of the job has been handed over.
    void finished(quint64 job);

  private:
    struct Job;
    void Deliver();
    // On the job's threads.
    void Decode(Job& job, QSize box);
    void PostDeliver(Job& job);

    QSize box_;
    std::shared_ptr<Job> job_;
    quint64 lastJob_ = 0;
};
