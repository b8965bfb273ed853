// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/FileDownloadSink.h"

#include <QDir>
#include <QFileInfo>

#include "online/HttpTransfer.h"
#include "platform/FileSync.h"
#include "platform/MessageEvent.h"
#include "platform/ThreadRelay.h"

namespace {

// The hidden folder beside the destination that holds partial files.
const QString kPartialFolder = QStringLiteral(".partial");

}  // namespace

void FileDownloadSink::SetTarget(ThreadRelay* relay, QObject* window, int messageId) {
    relay_ = relay;
    target_ = window;
    messageId_ = messageId;
}

void FileDownloadSink::SetFilePath(const QString& path) {
    filePath_ = path;
    partialPath_.clear();
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        partialPath_ = info.dir().filePath(kPartialFolder + QLatin1Char('/') + info.fileName() +
                                           QStringLiteral(".part"));
    }
}

void FileDownloadSink::DiscardPartial() {
    if (partialPath_.isEmpty()) {
        return;
    }
    QFile::remove(partialPath_);
    // Only an empty folder goes.
    QDir().rmdir(QFileInfo(partialPath_).path());
}

void FileDownloadSink::EmptyPartial() {
    if (file_.isOpen()) {
        file_.resize(0);
    } else {
        QFile::resize(partialPath_, 0);
    }
}

int FileDownloadSink::OnEvent(TransferEvent event, HttpTransfer& transfer) {
    switch (event) {
        case TransferEvent::Starting:
            PrepareResume(transfer);
            break;
        case TransferEvent::ResponseReady:
            if (!OpenForAnswer(transfer)) {
                return 0;
            }
            break;
        case TransferEvent::Finished:
            Finish();
            break;
        default:
            break;
    }
    if (relay_ != nullptr) {
        // Posted from the window's thread, so the events keep their order.
        relay_->Post([target = target_, message = messageId_, code = static_cast<qintptr>(event)] {
            PostMessage(target, message, 0, code);
        });
    }
    return 1;
}

// Asks for the rest of a partial file. One that cannot belong to this download (larger than
// the whole, or of a size not yet known) is started over.
void FileDownloadSink::PrepareResume(HttpTransfer& transfer) {
    requestedOffset_ = 0;
    if (partialPath_.isEmpty() || file_.isOpen()) {
        return;
    }
    const QFileInfo partial(partialPath_);
    if (!partial.exists()) {
        return;
    }
    const auto size = static_cast<std::uint64_t>(partial.size());
    const std::uint64_t total = totalBytes_.load();
    if (size == 0) {
        return;
    }
    if (total == 0 || size >= total) {
        EmptyPartial();
        return;
    }
    requestedOffset_ = size;
    transfer.Request()->SetResumeFrom(size);
}

// The answer's headers are in: check them, learn the whole size, open the partial file.
bool FileDownloadSink::OpenForAnswer(HttpTransfer& transfer) {
    const http::Request& request = *transfer.Request();
    const int status = request.StatusCode();
    if (status <= 0 || status >= 400) {
        return false;
    }
    std::uint64_t whole = 0;
    bool startOver = false;
    if (status == 206) {
        // The part must start where the file ends.
        const auto range = request.Range();
        if (!range || range->first != requestedOffset_) {
            EmptyPartial();
            return false;
        }
        const auto length = request.ContentLength();
        whole = range->total.value_or(length ? requestedOffset_ + *length : 0);
    } else {
        whole = request.ContentLength().value_or(0);
        // The server ignored the range and sends the whole file.
        startOver = requestedOffset_ > 0;
    }
    if (whole == 0 || whole > maxBytes_) {
        return false;
    }
    const std::uint64_t known = totalBytes_.load();
    if (known == 0) {
        totalBytes_.store(whole);
    } else if (whole != known) {
        // The file changed on the server since the first attempt: what is here is of no use.
        totalBytes_.store(whole);
        EmptyPartial();
        if (status == 206) {
            return false;
        }
        startOver = false;
    }
    if (filePath_.isEmpty()) {
        return false;
    }
    QDir().mkpath(QFileInfo(partialPath_).path());
    file_.setFileName(partialPath_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    if (startOver) {
        file_.resize(0);
    }
    receivedBytes_.store(static_cast<std::uint64_t>(file_.size()));
    return true;
}

std::size_t FileDownloadSink::WriteResponse(const char* data, std::size_t count) {
    const std::uint64_t received = receivedBytes_.load();
    // More than the server announced is never taken.
    if (!file_.isOpen() || received + count > totalBytes_.load()) {
        return 0;
    }
    if (file_.write(data, static_cast<qint64>(count)) != static_cast<qint64>(count)) {
        return 0;
    }
    receivedBytes_.store(received + count);
    return count;
}

// The attempt is over: a whole file is put on disk and given its name; an existing file of
// that name is never replaced.
void FileDownloadSink::Finish() {
    if (!file_.isOpen()) {
        return;
    }
    const std::uint64_t total = totalBytes_.load();
    const bool whole = total != 0 && receivedBytes_.load() == total;
    const bool synced = whole && SyncToDisk(file_);
    file_.close();
    if (synced && QFile::rename(partialPath_, filePath_)) {
        complete_.store(true);
        QDir().rmdir(QFileInfo(partialPath_).path());
    }
}
