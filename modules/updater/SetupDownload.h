// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "HttpTransfer.h"
#include "Sha256.h"
#include "zmrppup.h"

namespace zmrppup {

// What the downloaded file must be.
struct SetupExpectation {
    std::uint32_t size = 0;
    Sha256Digest sha256{};
};

// One download of a setup file: run on its own thread, reporting through the caller's callback
// until the caller detaches it. Written to "<path>.part" and renamed into place only when size
// and SHA-256 match; every other ending deletes it.
class SetupDownload {
  public:
    // Without an expectation the download is reported failed at once: nothing unverified is
    // fetched.
    SetupDownload(std::string url, std::string path, std::optional<SetupExpectation> expected,
                  const ZmrDownloadCallback& callback);

    // The thread's body.
    void Run();

    // Any thread. Ends the transfer at once and silences every later report.
    void Stop();
    // Any thread. No report starts after this returns; one under way is waited for.
    void Detach();
    // True once Run has returned, waiting for it up to timeout.
    bool WaitForEnd(std::chrono::milliseconds timeout);
    bool HasEnded();

  private:
    void Report(std::int32_t progress, std::int32_t progressMax, std::int32_t status);
    void ReportProgress(bool force);
    std::int32_t Transfer(const std::string& partPath);

    const std::string url_;
    const std::string path_;
    const std::optional<SetupExpectation> expected_;
    HttpTransfer transfer_;

    std::mutex reportLock_;
    ZmrDownloadCallback callback_;
    bool attached_ = true;

    std::mutex endLock_;
    std::condition_variable endChanged_;
    bool ended_ = false;

    // Transfer thread only.
    std::uint32_t received_ = 0;
    std::uint32_t reported_ = 0;
    std::chrono::steady_clock::time_point lastReport_;
};

}  // namespace zmrppup
