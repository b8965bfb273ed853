// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/HttpTransfer.h"

#include <algorithm>
#include <system_error>

namespace {

// The result of an event whose answer matters; without a sink the transfer goes on.
bool GoOn(TransferSink* sink, TransferEvent event, HttpTransfer& transfer) {
    // A transfer without a sink always goes on; with a sink, any nonzero answer goes on and only 0
    // stops it.
    return sink == nullptr || sink->OnEvent(event, transfer) != 0;
}

}  // namespace

HttpTransfer::~HttpTransfer() {
    // Stop joins the worker before the owner's reference is dropped, so the worker's own reference
    // is already gone and this Release may be the one that deletes the sink.
    Stop();
    SetSink(nullptr);
}

bool HttpTransfer::SetHandles(http::Request* request) {
    // A worker stays recorded (joinable) even after it has ended, until Stop joins it, so the
    // request of a finished but unstopped run cannot be swapped.
    if (request == nullptr || worker_.joinable()) {
        return false;
    }
    request_ = request;
    return true;
}

bool HttpTransfer::SetTimeouts(std::uint32_t milliseconds) {
    // Stop clears the request, so after Stop this fails until SetHandles is called again.
    if (request_ == nullptr) {
        return false;
    }
    request_->SetTimeouts({milliseconds, milliseconds, milliseconds});
    return true;
}

bool HttpTransfer::Start() {
    // As in SetHandles, an ended worker that was never joined still blocks a new start.
    if (request_ == nullptr || worker_.joinable()) {
        return false;
    }
    // The worker holds a reference of its own for the run, so the owner may drop or replace
    // the sink meanwhile.
    TransferSink* sink = sink_;
    if (sink != nullptr) {
        sink->AddRef();
    }
    // Reset before the thread exists, so GetState never shows Ended left over from the previous
    // run.
    ended_.store(false);
    try {
        worker_ = std::thread([this, sink] { Run(sink); });
    } catch (const std::system_error&) {
        // Run never started, so the reference taken for it is returned here instead.
        if (sink != nullptr) {
            sink->Release();
        }
        return false;
    }
    return true;
}

bool HttpTransfer::Stop() {
    if (!worker_.joinable()) {
        return false;
    }
    // Abort only while the worker may still be inside the request; join waits in both cases.
    if (!ended_.load()) {
        request_->Abort();
    }
    worker_.join();
    // Cleared only after the join, so the worker never sees a null request mid-run.
    request_ = nullptr;
    return true;
}

HttpTransfer::State HttpTransfer::GetState() const {
    if (!worker_.joinable()) {
        return State::Idle;
    }
    return ended_.load() ? State::Ended : State::Running;
}

void HttpTransfer::SetSink(TransferSink* sink) {
    // Taking the new reference before dropping the old one keeps the count above zero when the
    // same sink is set again.
    if (sink != nullptr) {
        sink->AddRef();
    }
    if (sink_ != nullptr) {
        sink_->Release();
    }
    sink_ = sink;
}

void HttpTransfer::Run(TransferSink* sink) {
    // Finished is sent whatever happened before, even when Starting answered 0; ended_ is set
    // last, after the worker's reference is dropped.
    if (GoOn(sink, TransferEvent::Starting, *this) && Exchange(sink)) {
        ReadAnswer(sink);
    }
    if (sink != nullptr) {
        sink->OnEvent(TransferEvent::Finished, *this);
        sink->Release();
    }
    ended_.store(true);
}

// Sends the request (and its body); true when the answer is to be read.
bool HttpTransfer::Exchange(TransferSink* sink) {
    // With no sink the body size is 0 and a plain Send runs; the final check then returns false,
    // so ReadAnswer only runs with a sink.
    const std::uint64_t bodySize = sink != nullptr ? sink->BodySize() : 0;
    if (bodySize == 0) {
        if (!request_->Send()) {
            GoOn(sink, TransferEvent::SendFailed, *this);
            return false;
        }
        if (!GoOn(sink, TransferEvent::ResponseReady, *this)) {
            return false;
        }
    } else if (!SendBody(sink, bodySize)) {
        return false;
    }
    return sink != nullptr && sink->WantsResponse() && GoOn(sink, TransferEvent::Receiving, *this);
}

bool HttpTransfer::SendBody(TransferSink* sink, std::uint64_t bodySize) {
    if (!request_->SendWithBody(bodySize)) {
        GoOn(sink, TransferEvent::SendFailed, *this);
        return false;
    }
    if (!GoOn(sink, TransferEvent::ResponseReady, *this)) {
        return false;
    }
    std::uint64_t sent = 0;
    while (sent < bodySize) {
        // min clamps a sink that reports more than the buffer holds; a 0 before all bytes are sent
        // leaves sent short and fails below.
        const std::size_t chunk = std::min(sink->ReadBody(buffer_, kBufferBytes), kBufferBytes);
        if (chunk == 0) {
            break;
        }
        const auto written = request_->WriteBody(buffer_, chunk);
        if (!written || *written != chunk) {
            GoOn(sink, TransferEvent::BodyWriteFailed, *this);
            break;
        }
        sent += chunk;
        if (!GoOn(sink, TransferEvent::BodyChunkSent, *this)) {
            break;
        }
    }
    // Any early break lands here; e.g. a 10000-byte body sends 4096, 4096 and 1808 bytes, reaching
    // 10000 only if no chunk failed.
    if (sent < bodySize) {
        return false;
    }
    if (!request_->EndRequest()) {
        GoOn(sink, TransferEvent::EndRequestFailed, *this);
        return false;
    }
    return GoOn(sink, TransferEvent::RequestEnded, *this);
}

void HttpTransfer::ReadAnswer(TransferSink* sink) {
    // Counts empty reads in a row; any read with data resets it.
    std::uint32_t emptyReads = 0;
    for (;;) {
        const auto read = request_->Read(buffer_, kBufferBytes);
        if (!read) {
            sink->OnEvent(TransferEvent::ReadFailed, *this);
            break;
        }
        if (*read > 0) {
            emptyReads = 0;
            // A sink that takes fewer bytes than offered ends the reading.
            if (sink->WriteResponse(buffer_, *read) < *read) {
                break;
            }
            continue;
        }
        // With a limit of 0 the first empty read ends the answer; with 10, the tenth empty read in
        // a row does.
        if (emptyReadLimit_ == 0 || ++emptyReads >= emptyReadLimit_) {
            break;
        }
    }
    // Reported after every exit from the loop, including a failed read.
    sink->OnEvent(TransferEvent::Received, *this);
}
