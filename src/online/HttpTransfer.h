// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "online/TransferSink.h"
#include "platform/HttpRequest.h"

// Runs one prepared request on a worker thread: streams the request body from its sink, reads
// the answer into it, and reports every stage to it as a TransferEvent. It knows nothing of
// files, windows or retries.
//
// The request belongs to the owner; the transfer borrows it from SetHandles until Stop. Owner's
// thread: SetHandles, SetTimeouts, Start, Stop, SetSink, SetEmptyReadLimit. A transfer is reused
// only through Stop, SetHandles, SetTimeouts and Start, in that order.
class HttpTransfer {
  public:
    // Idle: no worker. Running: the worker is alive. Ended: the worker has reported Finished.
    enum class State { Idle, Running, Ended };
    static constexpr std::size_t kBufferBytes = 4096;

    HttpTransfer() = default;
    // Stops a running worker and drops the sink.
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // False, changing nothing, for a null request or while a worker is recorded.
    bool SetHandles(http::Request* request);
    // The same limit for connecting, sending and receiving; false without a request.
    bool SetTimeouts(std::uint32_t milliseconds);
    // False without a request or with a worker already recorded; otherwise whether the worker
    // thread started.
    bool Start();
    // False when no worker is recorded. Otherwise interrupts a running worker at once (an ended
    // one is neither touched nor waited for beyond its exit), waits for it, forgets the request,
    // and returns true. The sink and the empty-read limit stay.
    bool Stop();
    State GetState() const;

    // Drops the reference to the old sink and takes one to the new (null for none).
    void SetSink(TransferSink* sink);
    TransferSink* Sink() const { return sink_; }
    // How many empty reads in a row end the answer; 0: the first one does.
    void SetEmptyReadLimit(std::uint32_t limit) { emptyReadLimit_ = limit; }
    std::uint32_t EmptyReadLimit() const { return emptyReadLimit_; }

    // The request being run, for the sink to read the answer's headers or set a range before
    // sending (worker thread, during events).
    http::Request* Request() const { return request_; }

  private:
    void Run(TransferSink* sink);
    bool Exchange(TransferSink* sink);
    bool SendBody(TransferSink* sink, std::uint64_t bodySize);
    void ReadAnswer(TransferSink* sink);

    http::Request* request_ = nullptr;
    TransferSink* sink_ = nullptr;
    std::uint32_t emptyReadLimit_ = 0;
    std::thread worker_;
    std::atomic<bool> ended_{false};
    char buffer_[kBufferBytes];
};
