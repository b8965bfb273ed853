// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

#include "online/TransferSink.h"

class ThreadRelay;

// Downloads one file for a transfer, over as many attempts as it takes: each attempt appends to
// a partial file and resumes where it ends (a range request); the file gets its final name only
// once it is whole. Every event it lets through is posted to the target window as messageId
// (wParam 0, lParam = the event code), handed to the window's thread through its relay.
//
// The partial file lives in a hidden folder beside the destination, so that nothing listing the
// destination's folder sees a half file, and a partial file left by a crash is never taken for a
// whole one.
class FileDownloadSink : public TransferSink {
  public:
    // The largest file accepted; anything bigger fails the attempt.
    static constexpr std::uint64_t kDefaultMaxBytes = 64ull * 1024 * 1024;

    FileDownloadSink() = default;

    // Owner's thread, before the first attempt. The relay lives on the window's thread; both
    // must outlive every attempt.
    void SetTarget(ThreadRelay* relay, QObject* window, int messageId);
    void SetFilePath(const QString& path);
    QString FilePath() const { return filePath_; }
    QString PartialPath() const { return partialPath_; }
    void SetMaxBytes(std::uint64_t maxBytes) { maxBytes_ = maxBytes; }
    // Removes the partial file (one left by an earlier run, or of a run given up); owner's
    // thread, while no attempt runs.
    void DiscardPartial();

    // Any thread. The whole size (0 = not known yet), the bytes present so far, and whether the
    // file is whole under its final name.
    std::uint64_t TotalBytes() const { return totalBytes_.load(); }
    std::uint64_t ReceivedBytes() const { return receivedBytes_.load(); }
    bool IsComplete() const { return complete_.load(); }

    int OnEvent(TransferEvent event, HttpTransfer& transfer) override;
    bool WantsResponse() override { return true; }
    std::size_t WriteResponse(const char* data, std::size_t count) override;

  private:
    ~FileDownloadSink() override = default;

    void PrepareResume(HttpTransfer& transfer);
    bool OpenForAnswer(HttpTransfer& transfer);
    void Finish();
    void EmptyPartial();

    ThreadRelay* relay_ = nullptr;
    QObject* target_ = nullptr;
    int messageId_ = 0;
    QString filePath_;
    QString partialPath_;
    std::uint64_t maxBytes_ = kDefaultMaxBytes;
    std::atomic<std::uint64_t> totalBytes_{0};
    std::atomic<std::uint64_t> receivedBytes_{0};
    std::atomic<bool> complete_{false};
    // Worker thread, during an attempt.
    QFile file_;
    std::uint64_t requestedOffset_ = 0;
};
