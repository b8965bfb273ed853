// SPDX-License-Identifier: GPL-3.0-or-later
// HTTP transfers against a server on loopback:
//   StopDuringStall     how long Stop takes to return while the worker waits on an answer the
//                       server holds open (limits of 30 s, so only the interruption ends it)
//   Read64MB/transfer   a 64 MB file through HttpTransfer and CurlRequest into a sink that
//                       counts the bytes
//   Read64MB/curl_tool  the same file fetched by the curl command-line tool into /dev/null, in
//                       the same run; the ratio of the two is what the step-by-step reading costs
#include <httplib.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "online/HttpTransfer.h"
#include "platform/CurlRequest.h"

namespace {

using Clock = std::chrono::steady_clock;

// 64 × 1024 × 1024 = 67,108,864 bytes, compared exactly with the sink's count.
constexpr std::size_t kBigFileBytes = 64u * 1024 * 1024;

// Serves /big (64 MB) and /stall (1000 bytes, then nothing until released).
class BenchServer {
  public:
    // big_ is declared before server_, so it is built before the handlers that read it are
    // registered.
    BenchServer() : big_(kBigFileBytes, 'z') {
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(big_, "application/octet-stream");
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // The declared length of 1,000,000 keeps the client waiting for more. The first call
            // writes 1000 bytes. The next call blocks until Release, then returns false to end the
            // response.
            response.set_content_provider(1000000, "application/octet-stream",
                                          [this](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset == 0) {
                                                  return sink.write(big_.data(), 1000);
                                              }
                                              std::unique_lock<std::mutex> lock(mutex_);
                                              // Only a release made after this snapshot wakes the
                                              // handler, and the comparison also absorbs spurious
                                              // wake-ups.
                                              const unsigned releases = releases_;
                                              released_.wait(lock,
                                                             [&] { return releases_ != releases; });
                                              return false;
                                          });
        });
        // The port is chosen by the system on loopback. The loop below waits until listening has
        // started, so the first request cannot arrive before it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A handler blocked in /stall would keep stop and join waiting, so it is released first.
    ~BenchServer() {
        Release();
        server_.stop();
        thread_.join();
    }

    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++releases_;
        }
        released_.notify_all();
    }

    std::string Url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    std::string big_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    unsigned releases_ = 0;
};

// Built on first use, shared by every benchmark and destroyed at program exit.
BenchServer& Server() {
    static BenchServer server;
    return server;
}

class CountingSink : public TransferSink {
  public:
    int OnEvent(TransferEvent, HttpTransfer&) override { return 1; }
    bool WantsResponse() override { return true; }
    // Every byte is accepted and counted. The count is atomic because the transfer's worker adds
    // to it while the benchmark thread polls it.
    std::size_t WriteResponse(const char*, std::size_t count) override {
        bytes.fetch_add(count);
        return count;
    }
    std::atomic<std::size_t> bytes{0};

  private:
    ~CountingSink() override = default;
};

void StopDuringStall(benchmark::State& state) {
    const QString url = QString::fromStdString(Server().Url("/stall"));
    // Each iteration builds a fresh sink, request and transfer, so no state carries over from a
    // stopped transfer.
    for (auto _ : state) {
        TransferSinkRef<CountingSink> sink(new CountingSink);
        auto opened = http::CurlRequest::OpenGet(url, QStringLiteral("bench"));
        HttpTransfer transfer;
        transfer.SetSink(sink.get());
        transfer.SetHandles(opened.request.get());
        transfer.SetTimeouts(30000);
        transfer.Start();
        // Busy-waits until the 1000 bytes sent at offset 0 have arrived.
        while (sink->bytes.load() < 1000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The worker is now waiting for bytes that do not come.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto start = Clock::now();
        transfer.Stop();
        const auto stopped = Clock::now();
        // Only the Stop call is timed; the setup and the wait are left out through manual time.
        state.SetIterationTime(std::chrono::duration<double>(stopped - start).count());
        // Unblocks the server's handler so it can serve the next iteration's request.
        Server().Release();
    }
}
BENCHMARK(StopDuringStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void Read64MBTransfer(benchmark::State& state) {
    const QString url = QString::fromStdString(Server().Url("/big"));
    for (auto _ : state) {
        TransferSinkRef<CountingSink> sink(new CountingSink);
        auto opened = http::CurlRequest::OpenGet(url, QStringLiteral("bench"));
        HttpTransfer transfer;
        transfer.SetSink(sink.get());
        transfer.SetHandles(opened.request.get());
        transfer.SetTimeouts(30000);
        transfer.Start();
        // Polling every 200 µs can add up to that much to each measured read.
        while (transfer.GetState() != HttpTransfer::State::Ended) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        transfer.Stop();
        if (sink->bytes.load() != kBigFileBytes) {
            state.SkipWithError("short read");
        }
    }
    // Reports throughput as iterations × 64 MB.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBigFileBytes));
}
BENCHMARK(Read64MBTransfer)
    ->Name("Read64MB/transfer")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Read64MBCurlTool(benchmark::State& state) {
    const std::string command = "curl -s -o /dev/null " + Server().Url("/big");
    for (auto _ : state) {
        // A nonzero status covers both a failed transfer and a curl binary that could not be run.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("curl failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBigFileBytes));
}
BENCHMARK(Read64MBCurlTool)
    ->Name("Read64MB/curl_tool")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
