// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetupDownload.h"

#include <cstdio>

namespace zmrppup {

namespace {

// Progress reports are spaced at least this far apart, the last one always sent.
constexpr auto kReportInterval = std::chrono::milliseconds(100);

// No total timeout is set, so a large download is not cut while data keeps arriving. It gives up
// only after 60 s without progress.
TransferLimits DownloadLimits() {
    TransferLimits limits;
    limits.connectTimeoutS = 20;
    limits.stallTimeoutS = 60;
    return limits;
}

}  // namespace

SetupDownload::SetupDownload(std::string url, std::string path,
                             std::optional<SetupExpectation> expected,
                             const ZmrDownloadCallback& callback)
    : url_(std::move(url)), path_(std::move(path)), expected_(expected), callback_(callback) {}

// Order of steps: report connecting, delete the old target, fetch into "<path>.part", then report
// the final status. A stopped download has status 0 and reports nothing more. ended_ is set only
// after the last report, so WaitForEnd succeeds only once Run sends no more reports.
void SetupDownload::Run() {
    Report(0, 0, ZMR_STATUS_CONNECTING);
    // Whatever was left by an earlier attempt is not what this one fetches.
    std::remove(path_.c_str());
    const std::string partPath = path_ + ".part";
    // Without an expectation nothing goes over the network; the status is failure.
    const std::int32_t status = expected_ ? Transfer(partPath) : ZMR_STATUS_FAILED;
    if (status != ZMR_STATUS_END_DOWNLOAD) {
        // After END_DOWNLOAD the part file was already renamed away; any other ending deletes what
        // was written.
        std::remove(partPath.c_str());
    }
    if (status != 0) {
        Report(0, 0, status);
    }
    {
        std::lock_guard<std::mutex> guard(endLock_);
        ended_ = true;
    }
    endChanged_.notify_all();
}

// Returns a ZMR status, or 0 when the transfer was stopped.
std::int32_t SetupDownload::Transfer(const std::string& partPath) {
    std::FILE* file = std::fopen(partPath.c_str(), "wb");
    if (file == nullptr) {
        return ZMR_STATUS_FAILED;
    }
    Sha256 hash;
    bool writeFailed = false;
    TransferHandlers handlers;
    handlers.onResponse = [this](std::int64_t announced) {
        // A negative length is accepted, while any announced length other than the expected size
        // aborts at once. For example, expecting 1000 and being told 999 returns false.
        if (announced >= 0 && announced != std::int64_t(expected_->size)) {
            return false;
        }
        Report(0, 0, ZMR_STATUS_BEGIN_DOWNLOAD);
        return true;
    };
    handlers.onData = [&](const char* data, std::size_t size) {
        // Rejects bytes past the expected size. For example, with 1000 expected and 990 received,
        // a 20-byte chunk exceeds the 10 left and aborts. received_ never exceeds size, so this
        // cannot underflow.
        if (size > expected_->size - received_) {
            return false;
        }
        if (std::fwrite(data, 1, size, file) != size) {
            writeFailed = true;
            return false;
        }
        hash.Add(data, size);
        received_ += std::uint32_t(size);
        // The last byte forces a report, so progress reaches its maximum.
        ReportProgress(received_ == expected_->size);
        return true;
    };
    // Between chunks, this reports only progress that is not yet reported and at least 100 ms old.
    handlers.onTick = [this] { ReportProgress(false); };
    const TransferOutcome outcome = transfer_.Get(url_, DownloadLimits(), handlers);
    // The file is closed before the outcome is examined, so it is closed on every path; a failed
    // close counts as failure.
    const bool closed = std::fclose(file) == 0;

    switch (outcome) {
        case TransferOutcome::Stopped:
            return 0;
        case TransferOutcome::NoNetwork:
            return ZMR_STATUS_NO_NETWORK;
        case TransferOutcome::Failed:
            return ZMR_STATUS_FAILED;
        case TransferOutcome::Complete:
            break;
    }
    // The checks run left to right, so the rename is attempted only after the size and hash match
    // and no stop was seen. A stop that arrives as the transfer completes yields 0, not failure.
    if (writeFailed || !closed || received_ != expected_->size ||
        hash.Finish() != expected_->sha256 || transfer_.IsStopped() ||
        std::rename(partPath.c_str(), path_.c_str()) != 0) {
        return transfer_.IsStopped() ? 0 : ZMR_STATUS_FAILED;
    }
    return ZMR_STATUS_END_DOWNLOAD;
}

void SetupDownload::ReportProgress(bool force) {
    const auto now = std::chrono::steady_clock::now();
    // For example, with 5000 received and 5000 already reported, an unforced call sends nothing.
    if (received_ == reported_ && !force) {
        return;
    }
    if (!force && now - lastReport_ < kReportInterval) {
        return;
    }
    lastReport_ = now;
    reported_ = received_;
    Report(std::int32_t(received_), std::int32_t(expected_->size), ZMR_STATUS_DOWNLOADING);
}

// Runs under reportLock_, so Stop and Detach wait for a callback that is under way.
void SetupDownload::Report(std::int32_t progress, std::int32_t progressMax, std::int32_t status) {
    std::lock_guard<std::mutex> guard(reportLock_);
    if (!attached_ || transfer_.IsStopped() || callback_.OnStatus == nullptr) {
        return;
    }
    callback_.OnStatus(callback_.context, progress, progressMax, status);
}

void SetupDownload::Stop() {
    // The empty lock below only waits out a Report in progress. After that, IsStopped or attached_
    // blocks any new report.
    transfer_.Stop();
    // A report already under way finishes before Stop returns; none starts afterwards.
    std::lock_guard<std::mutex> guard(reportLock_);
}

void SetupDownload::Detach() {
    std::lock_guard<std::mutex> guard(reportLock_);
    attached_ = false;
}

bool SetupDownload::WaitForEnd(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(endLock_);
    // The predicate form returns at once when Run ended before the wait, and ignores spurious
    // wakeups.
    return endChanged_.wait_for(lock, timeout, [this] { return ended_; });
}

bool SetupDownload::HasEnded() {
    std::lock_guard<std::mutex> guard(endLock_);
    return ended_;
}

}  // namespace zmrppup
