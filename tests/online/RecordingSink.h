// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "online/HttpTransfer.h"
#include "online/TransferSink.h"

// A sink that records the events it saw and the answer's bytes, sends a body given to it, and
// answers each event from a table (1 when the table says nothing).
class RecordingSink : public TransferSink {
  public:
    std::map<TransferEvent, int> answers;
    bool wantsResponse = false;
    std::string requestBody;
    // The body size announced, when it is to differ from requestBody's.
    std::uint64_t claimedBodySize = 0;
    std::size_t bodyChunk = HttpTransfer::kBufferBytes;
    // WriteResponse takes at most this many bytes in all.
    std::size_t takeLimit = std::string::npos;
    int statusAtResponse = 0;

    int OnEvent(TransferEvent event, HttpTransfer& transfer) override {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(static_cast<int>(event));
        if (event == TransferEvent::ResponseReady) {
            statusAtResponse = transfer.Request()->StatusCode();
        }
        const auto answer = answers.find(event);
        return answer == answers.end() ? 1 : answer->second;
    }
    std::uint64_t BodySize() override {
        return claimedBodySize != 0 ? claimedBodySize : requestBody.size();
    }
    std::size_t ReadBody(char* buffer, std::size_t capacity) override {
        const std::size_t n = std::min({capacity, bodyChunk, requestBody.size() - bodySent_});
        requestBody.copy(buffer, n, bodySent_);
        bodySent_ += n;
        return n;
    }
    bool WantsResponse() override { return wantsResponse; }
    std::size_t WriteResponse(const char* data, std::size_t count) override {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::size_t n = std::min(count, takeLimit - std::min(takeLimit, received_.size()));
        received_.append(data, n);
        return n;
    }

    std::vector<int> Events() {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    std::string Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    bool Saw(TransferEvent event) {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::find(events_.begin(), events_.end(), static_cast<int>(event)) != events_.end();
    }

  private:
    ~RecordingSink() override = default;

    std::mutex mutex_;
    std::vector<int> events_;
    std::string received_;
    std::size_t bodySent_ = 0;
};

// A sink the test holds one reference to.
inline TransferSinkRef<RecordingSink> MakeRecordingSink() {
    return TransferSinkRef<RecordingSink>(new RecordingSink);
}
