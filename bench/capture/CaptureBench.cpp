// SPDX-License-Identifier: GPL-3.0-or-later
// The frame path of the capture window, measured on the test camera in the real pipeline:
//   latency_ms     from a frame entering the pipeline to the processed frame being ready to paint
//   cpu_total_ms   processor time of the whole program per frame (painting on screen included)
//   cpu_callback_ms  of that, the frame callback's
//   cpu_outside_ms   the rest: source, conversion, hand-over, painting
//   baseline_ms    processor time per frame of gst-launch-1.0 running the same source and
//                  conversion into a sink that does nothing, measured in the same run
//   outside_vs_baseline  cpu_outside_ms / baseline_ms: what our frame path costs beyond the
//                  conversion every camera program pays
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "capture/CaptureSession.h"
#include "capture/CaptureWnd.h"
#include "platform/GstVideoDevices.h"
#include "platform/Services.h"
#include "platform/TestCameras.h"

namespace {

double ProcessCpuSec() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double ChildrenCpuSec() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Pump(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Processor time per frame of the same source and conversion in gst-launch-1.0; the start-up
// cost is taken out by running a short and a long stream.
double BaselineCpuPerFrameSec(int width, int height, int fps, int frames) {
    auto run = [&](int count) {
        const double before = ChildrenCpuSec();
        QProcess launch;
        launch.start(
            QStringLiteral("gst-launch-1.0"),
            {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("is-live=true"),
             QStringLiteral("pattern=smpte"), QStringLiteral("horizontal-speed=4"),
             QStringLiteral("num-buffers=%1").arg(count), QStringLiteral("!"),
             QStringLiteral("video/x-raw,width=%1,height=%2,framerate=%3/1")
                 .arg(width)
                 .arg(height)
                 .arg(fps),
             QStringLiteral("!"), QStringLiteral("videobalance"), QStringLiteral("!"),
             QStringLiteral("videoconvert"), QStringLiteral("!"),
             QStringLiteral("video/x-raw,format=BGRx"), QStringLiteral("!"),
             QStringLiteral("fakesink")});
        if (!launch.waitForFinished(60000) || launch.exitCode() != 0) {
            return -1.0;
        }
        return ChildrenCpuSec() - before;
    };
    const double shortRun = run(5);
    const double longRun = run(5 + frames);
    if (shortRun < 0 || longRun < 0) {
        return -1.0;
    }
    return std::max(0.0, longRun - shortRun) / frames;
}

void BM_CaptureFramePath(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int fps = static_cast<int>(state.range(2));
    const int frames = static_cast<int>(state.range(3));
    constexpr int kWarmUpFrames = 5;

    ResetTestCameras();
    Services services;
    services.video = std::make_unique<GstVideoDevices>();
    while (!services.video->Listed()) {
        Pump(10);
    }
    TestCameraSetup setup;
    setup.width = width;
    setup.height = height;
    setup.fps = fps;
    const QString camera = PlugTestCamera(setup);
    Pump(50);

    for (auto _ : state) {
        // Written by the streaming thread: declared before the window, so they outlive it.
        std::mutex lock;
        std::vector<double> latencies;
        double callbackCpu = 0;
        double cpuAtStart = 0;
        int seen = 0;
        CaptureSession session(services.video.get());
        CCaptureWnd wnd(session);
        wnd.resize(640, 480);
        wnd.show();
        session.SetFrameObserver([&](CaptureSession::FrameEvent& event) {
            const double ready =
                event.ageAtHandlerSec +
                std::chrono::duration<double>(std::chrono::steady_clock::now() - event.handlerEntry)
                    .count();
            std::lock_guard<std::mutex> guard(lock);
            ++seen;
            if (seen == kWarmUpFrames) {
                cpuAtStart = ProcessCpuSec();
            } else if (seen > kWarmUpFrames) {
                latencies.push_back(ready);
                callbackCpu += event.callbackCpuSec;
            }
        });
        session.SetDeviceName(camera);
        if (session.StartCapture() != CaptureError::None) {
            state.SkipWithError("the test camera did not start");
            return;
        }
        // The program's own event loop, idle between frames, as when it runs.
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            std::lock_guard<std::mutex> guard(lock);
            if (static_cast<int>(latencies.size()) >= frames) {
                loop.quit();
            }
        });
        check.start(100);
        loop.exec();
        const double cpu = ProcessCpuSec() - cpuAtStart;
        session.StopCapture();

        std::lock_guard<std::mutex> guard(lock);
        std::sort(latencies.begin(), latencies.end());
        double sum = 0;
        for (double latency : latencies) {
            sum += latency;
        }
        const double n = static_cast<double>(latencies.size());
        state.counters["latency_ms"] = 1000 * sum / n;
        state.counters["latency_p95_ms"] = 1000 * latencies[static_cast<size_t>(0.95 * (n - 1))];
        state.counters["cpu_total_ms"] = 1000 * cpu / n;
        state.counters["cpu_callback_ms"] = 1000 * callbackCpu / n;
        state.counters["cpu_outside_ms"] = 1000 * (cpu - callbackCpu) / n;
    }
    const double baseline = BaselineCpuPerFrameSec(width, height, fps, frames);
    if (baseline > 0) {
        state.counters["baseline_ms"] = 1000 * baseline;
        state.counters["outside_vs_baseline"] =
            state.counters["cpu_outside_ms"] / state.counters["baseline_ms"];
    }
    UnplugTestCamera(camera);
}

BENCHMARK(BM_CaptureFramePath)
    ->Args({640, 480, 20, 60})
    ->Args({1280, 720, 10, 30})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ZEMRA_TEST_CAMERA", "1", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
