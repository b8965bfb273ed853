// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetupServer.h"

#include <QFile>

#include <httplib.h>

#include <chrono>
#include <random>

#include "UpdateManifest.h"

namespace {

// Each write to the response is at most 64 KiB. Progress therefore arrives in steps, and a stall
// point can be reached between pieces.
constexpr size_t kPieceBytes = 64 * 1024;

}  // namespace

SetupServer::SetupServer(qsizetype setupBytes) : setup_(setupBytes, Qt::Uninitialized) {
    // A fixed seed gives the same setup bytes on every run. Pseudo-random content means any
    // changed byte changes the hash.
    std::mt19937 random(20240521);
    for (char& byte : setup_) {
        byte = char(random());
    }
    // "/manifest.txt" serves the current manifest text, read under the lock. "/setup.deb" streams
    // the setup, and every other path answers 404.
    server_.OnGet([this](const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/manifest.txt") {
            std::lock_guard<std::mutex> guard(lock_);
            response.set_content(manifest_.toStdString(), "text/plain");
            return;
        }
        if (request.path != "/setup.deb") {
            response.status = 404;
            return;
        }
        response.set_content_provider(
            size_t(setup_.size()), "application/octet-stream",
            [this](size_t offset, size_t length, httplib::DataSink& sink) {
                // Blocks while the stall point has been reached. It returns false once the server
                // is closing, which ends the response.
                if (!WaitWhileStalled(offset)) {
                    return false;
                }
                size_t piece = std::min(length, kPieceBytes);
                {
                    std::lock_guard<std::mutex> guard(lock_);
                    // A piece that would cross the stall point is cut to end exactly at it. For
                    // example, with a stall at 3 MB and an offset 16 KB before it, the piece is 16
                    // KB. The next call then waits at offset 3 MB.
                    if (stallAt_ >= 0 && offset < size_t(stallAt_)) {
                        piece = std::min(piece, size_t(stallAt_) - offset);
                    }
                }
                std::string bytes(setup_.constData() + offset, piece);
                // Only the first byte of the piece at offset 0 has its bits flipped. The size
                // stays the same but the SHA-256 no longer matches.
                if (tampered_ && offset == 0) {
                    bytes[0] = char(~bytes[0]);
                }
                return sink.write(bytes.data(), bytes.size());
            });
    });
}

SetupServer::~SetupServer() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The destructor body runs before any member is destroyed. Setting closing_ and waking the
        // waiters therefore releases every stalled provider before server_, declared last and so
        // destroyed first, shuts down.
        closing_ = true;
    }
    resumed_.notify_all();
}

bool SetupServer::WaitWhileStalled(size_t offset) {
    std::unique_lock<std::mutex> lock(lock_);
    // Proceeds when the server is closing, when no stall is set (-1), or while the offset is still
    // before the stall point. The condition is checked again on every notify.
    resumed_.wait(lock, [&] { return closing_ || stallAt_ < 0 || offset < size_t(stallAt_); });
    return !closing_;
}

void SetupServer::SetManifest(const QString& version, const QStringList& improvements,
                              const QString& details, const QString& setup) {
    zmrppup::UpdateManifest manifest;
    manifest.version = version.toStdString();
    manifest.setup = setup.toStdString();
    // The stated size comes from StateSize when one was set; otherwise it is the true size. The
    // hash is always taken over the true bytes.
    manifest.size = std::uint32_t(statedSize_ >= 0 ? statedSize_ : setup_.size());
    zmrppup::Sha256 hash;
    hash.Add(setup_.constData(), size_t(setup_.size()));
    manifest.sha256 = hash.Finish();
    manifest.details = details.toStdString();
    for (const QString& line : improvements) {
        manifest.improvements.push_back(line.toStdString());
    }
    SetManifestText(QByteArray::fromStdString(zmrppup::WriteUpdateManifest(manifest)));
}

void SetupServer::SetManifestText(const QByteArray& text) {
    std::lock_guard<std::mutex> guard(lock_);
    manifest_ = text;
}

void SetupServer::StallAfter(qsizetype bytes) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stallAt_ = bytes;
    }
    // Wakes any provider waiting at the old stall point, so a raised stall lets the download
    // continue up to the new one.
    resumed_.notify_all();
}

void SetupServer::Resume() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stallAt_ = -1;
    }
    resumed_.notify_all();
}

int SetupServer::SetupRequests() {
    int count = 0;
    for (const LoopbackServer::Seen& seen : server_.Requests()) {
        // Counts the requests recorded by the loopback server whose target is the setup path.
        count += seen.target == "/setup.deb" ? 1 : 0;
    }
    return count;
}

QString WriteUpdaterConfig(const QString& folder, const QString& manifestUrl) {
    const QString path = folder + u"/config.ini"_qs;
    QFile file(path);
    // If the file cannot be opened, nothing is written but the path is still returned. A [Sound]
    // section comes before [Updater].
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write("[Sound]\nSoundSwitch=1\n\n[Updater]\nmanifest=" + manifestUrl.toUtf8() + "\n");
    }
    return path;
}
