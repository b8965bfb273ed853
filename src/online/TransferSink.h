// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "online/TransferEvent.h"

class HttpTransfer;

// What a transfer streams its request body from and its answer into, and who decides at each
// stage whether it goes on. Counted: a sink starts with one reference, and whoever holds one may
// drop it from any thread; the last Release deletes the sink. Everything but AddRef and Release
// is called on the transfer's worker thread.
class TransferSink {
  public:
    TransferSink() = default;
    TransferSink(const TransferSink&) = delete;
    TransferSink& operator=(const TransferSink&) = delete;

    long AddRef();
    // The count left; at 0 the sink is gone.
    long Release();

    // Nonzero goes on, 0 stops (where the event's result matters).
    virtual int OnEvent(TransferEvent event, HttpTransfer& transfer) = 0;
    // Bytes of request body; 0 = none.
    virtual std::uint64_t BodySize() { return 0; }
    // Fills up to capacity bytes of the body; 0 = no more.
    virtual std::size_t ReadBody(char* buffer, std::size_t capacity);
    virtual bool WantsResponse() { return false; }
    // Bytes taken; fewer than count ends the reading.
    virtual std::size_t WriteResponse(const char* data, std::size_t count);

  protected:
    virtual ~TransferSink() = default;

  private:
    std::atomic<long> references_{1};
};

// Holds one reference to a sink and drops it when it goes.
struct TransferSinkRelease {
    void operator()(TransferSink* sink) const {
        if (sink != nullptr) {
            sink->Release();
        }
    }
};
template <typename Sink>
using TransferSinkRef = std::unique_ptr<Sink, TransferSinkRelease>;
