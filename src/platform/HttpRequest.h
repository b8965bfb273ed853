// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace http {

// Time limits of one request, in milliseconds: connecting, and how long sending or receiving may
// go without a byte moving before the request fails.
struct Timeouts {
    std::uint32_t connectMs = 0;
    std::uint32_t sendMs = 0;
    std::uint32_t receiveMs = 0;
};

// The byte range a partial answer (206) says it carries: first byte and the whole size, when the
// server named it.
struct ContentRange {
    std::uint64_t first = 0;
    std::optional<std::uint64_t> total;
};

// One prepared HTTP request, driven step by step from one worker thread: send it (with or without
// a body), then read the answer's body in pieces. Failures are values; a failed step leaves the
// request failed. Only Abort may be called from another thread, at any time: it makes the call
// running on the worker, and every later one, fail at once.
class Request {
  public:
    virtual ~Request() = default;

    // Before sending.
    virtual void SetTimeouts(const Timeouts& timeouts) = 0;
    // Asks for the body from this byte on (a range request); 0 asks for all of it.
    virtual void SetResumeFrom(std::uint64_t offset) = 0;

    // Sends a request without body and waits for the answer's headers.
    virtual bool Send() = 0;
    // Starts a request whose body of bodySize bytes follows through WriteBody.
    virtual bool SendWithBody(std::uint64_t bodySize) = 0;
    // Bytes of the body taken, or nothing on failure.
    virtual std::optional<std::size_t> WriteBody(const char* data, std::size_t size) = 0;
    // Ends a request with body and waits for the answer's headers.
    virtual bool EndRequest() = 0;

    // Up to capacity bytes of the answer's body; 0 at its end, nothing on failure.
    virtual std::optional<std::size_t> Read(char* buffer, std::size_t capacity) = 0;

    // The answer's headers, once sent: status code (0 before), declared body length, range.
    virtual int StatusCode() const = 0;
    virtual std::optional<std::uint64_t> ContentLength() const = 0;
    virtual std::optional<ContentRange> Range() const = 0;
    // Why the last step failed, for messages; empty when nothing failed.
    virtual QString ErrorText() const = 0;

    // Any thread.
    virtual void Abort() = 0;
};

}  // namespace http
