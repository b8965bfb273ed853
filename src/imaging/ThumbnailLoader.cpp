// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/ThumbnailLoader.h"

#include <QImageReader>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/ThreadPriority.h"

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

// One job. Its first worker lists the files, then it and its helpers take the files one by one
// and put each thumbnail in its place; whoever fills the place the list is waiting for moves the
// finished run of places, in list order, to `ready`, which the owner's thread takes. `delivering`
// is true while a call of Deliver is on its way, so the workers post at most one at a time.
struct ThumbnailLoader::Job {
    quint64 number = 0;
    std::atomic<bool> cancelled{false};
    std::atomic<int> next{0};
    QStringList paths;
    std::mutex lock;
    std::vector<std::optional<QImage>> decoded;
    int flushed = 0;
    QList<Thumbnail> ready;
    bool delivering = false;
    bool workerDone = false;
    bool finishedSent = false;
    std::thread worker;
};

namespace {

// Decoding threads per job: the machine's cores, at most four (the disk is shared anyway).
int DecodingThreads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
}

}  // namespace

ThumbnailLoader::ThumbnailLoader(QSize box, QObject* parent) : QObject(parent), box_(box) {
    qRegisterMetaType<QList<ThumbnailLoader::Thumbnail>>();
}

ThumbnailLoader::~ThumbnailLoader() {
    Cancel();
}

quint64 ThumbnailLoader::Start(const QStringList& paths) {
    return Start([paths] { return paths; });
}

void ThumbnailLoader::PostDeliver(Job& job) {
    if (!job.delivering) {
        job.delivering = true;
        QMetaObject::invokeMethod(this, &ThumbnailLoader::Deliver, Qt::QueuedConnection);
    }
}

// The threads only read job.paths (at(), never a detaching operator[]): the list may share its
// data with the caller's.
void ThumbnailLoader::Decode(Job& job, QSize box) {
    const int count = static_cast<int>(job.paths.size());
    for (int i = job.next++; i < count; i = job.next++) {
        if (job.cancelled.load(std::memory_order_relaxed)) {
            return;
        }
        QImage image = LoadThumbnail(job.paths.at(i), box);
        const std::lock_guard<std::mutex> hold(job.lock);
        job.decoded[i] = std::move(image);
        const int before = job.flushed;
        while (job.flushed < count && job.decoded[job.flushed].has_value()) {
            QImage& done = *job.decoded[job.flushed];
            if (!done.isNull()) {
                job.ready.append({job.paths.at(job.flushed), std::move(done)});
            }
            job.decoded[job.flushed].reset();
            ++job.flushed;
        }
        if (job.flushed == count) {
            job.workerDone = true;
        }
        if (job.flushed != before) {
            PostDeliver(job);
        }
    }
}

quint64 ThumbnailLoader::Start(Lister list) {
    Cancel();
    auto job = std::make_shared<Job>();
    job->number = ++lastJob_;
    job_ = job;
    const QSize box = box_;
    Job* raw = job.get();
    raw->worker = std::thread([this, raw, box, list = std::move(list)] {
        // The window's thread comes first: thumbnails arrive a little later rather than the
        // window stalling.
        MakeCurrentThreadBackground();
        QStringList paths = list ? list() : QStringList();
        {
            const std::lock_guard<std::mutex> hold(raw->lock);
            raw->decoded.resize(static_cast<std::size_t>(paths.size()));
            raw->paths = std::move(paths);
            if (raw->paths.isEmpty()) {
                raw->workerDone = true;
                PostDeliver(*raw);
                return;
            }
        }
        const int helpersWanted =
            std::min(DecodingThreads(), static_cast<int>(raw->paths.size())) - 1;
        std::vector<std::thread> helpers;
        for (int h = 0; h < helpersWanted; ++h) {
            helpers.emplace_back([this, raw, box] {
                MakeCurrentThreadBackground();
                Decode(*raw, box);
            });
        }
        Decode(*raw, box);
        for (std::thread& helper : helpers) {
            helper.join();
        }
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
