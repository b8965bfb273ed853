#include "imaging/ThumbnailLoader.h"

#include <QImageReader>
#include <QMetaObject>

#include <atomic>
#include <mutex>
#include <thread>

QImage LoadThumbnail(const QString& path, QSize box) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height())) {
        // The decoder scales while it decodes where it can (JPEG: by its DCT).
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (!image.isNull() && (image.width() > box.width() || image.height() > box.height())) {
        // A decoder that could not tell the size beforehand.
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

// One job: the worker fills `ready`; the owner's thread takes it. `delivering` is true while a
// call of Deliver is on its way, so the worker posts at most one at a time.
struct ThumbnailLoader::Job {
    quint64 number = 0;
    std::atomic<bool> cancelled{false};
    std::mutex lock;
    QList<Thumbnail> ready;
    bool delivering = false;
    bool workerDone = false;
    bool finishedSent = false;
    std::thread worker;
};

ThumbnailLoader::ThumbnailLoader(QSize box, QObject* parent) : QObject(parent), box_(box) {
    qRegisterMetaType<QList<ThumbnailLoader::Thumbnail>>();
}

ThumbnailLoader::~ThumbnailLoader() {
    Cancel();
}

quint64 ThumbnailLoader::Start(const QStringList& paths) {
    return Start([paths] { return paths; });
}

quint64 ThumbnailLoader::Start(Lister list) {
    Cancel();
    auto job = std::make_shared<Job>();
    job->number = ++lastJob_;
    job_ = job;
    const QSize box = box_;
    Job* raw = job.get();
    raw->worker = std::thread([this, raw, box, list = std::move(list)] {
        const auto post = [this, raw] {
            if (!raw->delivering) {
                raw->delivering = true;
                QMetaObject::invokeMethod(this, &ThumbnailLoader::Deliver, Qt::QueuedConnection);
            }
        };
        const QStringList paths = list ? list() : QStringList();
        for (const QString& path : paths) {
            if (raw->cancelled.load(std::memory_order_relaxed)) {
                return;
            }
            QImage image = LoadThumbnail(path, box);
            if (image.isNull()) {
                continue;
            }
            const std::lock_guard<std::mutex> hold(raw->lock);
            raw->ready.append({path, std::move(image)});
            post();
        }
        const std::lock_guard<std::mutex> hold(raw->lock);
        raw->workerDone = true;
        post();
    });
    return job->number;
}

void ThumbnailLoader::Cancel() {
    if (!job_) {
        return;
    }
    job_->cancelled = true;
    if (job_->worker.joinable()) {
        job_->worker.join();
    }
    // A Deliver already on its way finds no job and does nothing.
    job_.reset();
}

bool ThumbnailLoader::IsRunning() const {
    return job_ && !job_->finishedSent;
}

void ThumbnailLoader::Deliver() {
    const std::shared_ptr<Job> job = job_;
    if (!job || job->finishedSent) {
        return;
    }
    QList<Thumbnail> batch;
    bool done = false;
    {
        const std::lock_guard<std::mutex> hold(job->lock);
        batch.swap(job->ready);
        job->delivering = false;
        done = job->workerDone && job->ready.isEmpty();
    }
    if (!batch.isEmpty()) {
        emit thumbnailsReady(job->number, batch);
    }
    // A receiver may have started another job or cancelled this one meanwhile.
    if (done && job_ == job) {
        job->finishedSent = true;
        if (job->worker.joinable()) {
            job->worker.join();
        }
        emit finished(job->number);
    }
}
