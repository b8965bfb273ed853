// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zmrppup {

enum class TransferOutcome {
    Complete,
    NoNetwork,  // the host could not be resolved or reached
    Failed,     // an HTTP error, a broken or stalled transfer, a handler that refused
    Stopped,    // Stop was called
};

struct TransferLimits {
    long connectTimeoutS = 20;
    // The transfer fails when less than one byte a second arrives for this long.
    long stallTimeoutS = 60;
    long totalTimeoutS = 0;  // 0: no limit
};

// What a transfer reports, on the thread that runs it. A handler returning false aborts the
// transfer, which then ends as Failed.
struct TransferHandlers {
    // The final response's headers are in (status 2xx); the announced length or -1.
    std::function<bool(std::int64_t announcedLength)> onResponse;
    std::function<bool(const char* data, std::size_t size)> onData;
    // About every 100 ms while the transfer runs, data or not.
    std::function<void()> onTick;
};

// One HTTP(S) GET at a time, run on the calling thread; redirects are followed between http and
// https addresses only. Stop from any other thread ends it at once, also while it waits for a
// host or for data.
class HttpTransfer {
  public:
    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    TransferOutcome Get(const std::string& url, const TransferLimits& limits,
                        const TransferHandlers& handlers);
    void Stop();
    bool IsStopped() const { return stopped_; }

  private:
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);

    void* multi_ = nullptr;
    void* easy_ = nullptr;
    const TransferHandlers* handlers_ = nullptr;
    bool refused_ = false;
    std::atomic<bool> stopped_{false};
};

// reference resolved against base (an absolute reference stands as it is); nothing unless the
// result is an http or https address.
std::optional<std::string> ResolveHttpUrl(const std::string& base, const std::string& reference);

}  // namespace zmrppup
