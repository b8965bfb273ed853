// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpRequest.h"

// A request that answers from a script, for the transfer logic without a network. Fill the
// script before the transfer starts; read what it recorded after the transfer has stopped.
class ScriptedRequest : public http::Request {
  public:
    // One read: bytes (empty = an empty read), or nothing = a failed read. Reads past the end
    // of the script return 0 bytes.
    using ReadStep = std::optional<std::string>;

    bool sendSucceeds = true;
    bool endSucceeds = true;
    // Bytes each WriteBody takes, in order (nothing = failure); when used up, all of them.
    std::deque<std::optional<std::size_t>> writes;
    std::deque<ReadStep> reads;
    // Read blocks until Abort (a stalled server).
    bool stallOnRead = false;
    int status = 200;
    std::optional<std::uint64_t> contentLength;
    std::optional<http::ContentRange> range;

    // What happened, in order: "send", "send-body 10", "write 4", "end", "read".
    std::vector<std::string> calls;
    std::string body;
    std::uint64_t resumeFrom = 0;
    http::Timeouts timeouts;
    std::atomic<int> aborts{0};

    void SetTimeouts(const http::Timeouts& t) override { timeouts = t; }
    void SetResumeFrom(std::uint64_t offset) override { resumeFrom = offset; }
    bool Send() override;
    bool SendWithBody(std::uint64_t bodySize) override;
    std::optional<std::size_t> WriteBody(const char* data, std::size_t size) override;
    bool EndRequest() override;
    std::optional<std::size_t> Read(char* buffer, std::size_t capacity) override;
    int StatusCode() const override { return status; }
    std::optional<std::uint64_t> ContentLength() const override { return contentLength; }
    std::optional<http::ContentRange> Range() const override { return range; }
    QString ErrorText() const override { return {}; }
    void Abort() override;

  private:
    std::mutex mutex_;
    std::condition_variable aborted_;
};
