// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a scene in the real main window on the test camera, as a user does, and letting it
// play: a 640×480 animated scene of 4 frames beside one of 1500 frames (both made here by
// tests/support/SceneGifs). Per scene:
//   peak_above_MB   the process's peak resident memory from the choice to the end of playing,
//                   above its resident memory just before the choice
//   stall_ms        the longest the UI thread did not answer (the largest gap between two
//                   heartbeats of a 2 ms timer) from the choice to the end of playing
//   idle_stall_ms   the same over one second before the choice: what the machine itself adds
//   to_screen_ms    from the choice to the first processed camera frame showing the scene
//   light_moves     how often the scene's running light was seen in a new place while playing
//                   (0 means the scene did not play)
// The peak is read from /proc/self/status (VmHWM) after resetting it through
// /proc/self/clear_refs, so each scene is measured on its own. With --write-scenes=FOLDER the
// program only writes the two scenes into FOLDER.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "base/Folders.h"
#include "base/Settings.h"
#include "capture/CameraStarter.h"
#include "capture/CaptureWnd.h"
#include "platform/GstVideoDevices.h"
#include "platform/TestCameras.h"
#include "resources/TemplateMainWindow.h"
#include "skin/SkinManager.h"
#include "support/FakeServices.h"
#include "support/SceneGifs.h"
#include "ui/main/VorelDlg.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr QSize kCanvas(640, 480);
constexpr int kDelayCs = 5;
constexpr int kPlayMs = 5000;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
double StatusMB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return -1;
}

void ResetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

// Runs the event loop for `ms` with a 2 ms heartbeat; `tick` runs at each beat. Returns the
// largest gap between two beats.
double RunWithHeartbeat(int ms, const std::function<void()>& tick) {
    QEventLoop loop;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(2);
    Clock::time_point last = Clock::now();
    double longestMs = 0;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longestMs = std::max(longestMs, Ms(now - last));
        last = now;
        if (tick) {
            tick();
        }
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    beat.start();
    last = Clock::now();
    loop.exec();
    return longestMs;
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The place of the running light on a processed frame, or -1.
int LightPlace(const QImage& frame, int frames) {
    if (frame.size() != kCanvas) {
        return -1;
    }
    for (int k = 1; k < frames; ++k) {
        if (frame.pixel(SceneGifs::RunningLightAt(kCanvas, frames, k).center()) ==
            SceneGifs::kLightColour) {
            return k;
        }
    }
    return -1;
}

// The data folder with its two scenes, the skin and the main window on the test camera.
class Booth {
  public:
    // The two scenes, named so that the list shows the short one first.
    static bool WriteScenes(const QString& folder) {
        return QDir().mkpath(folder) &&
               Write(folder + QStringLiteral("/a-four.gif"),
                     SceneGifs::RunningLight(kCanvas, 4, kDelayCs)) &&
               Write(folder + QStringLiteral("/b-long.gif"),
                     SceneGifs::RunningLight(kCanvas, 1500, kDelayCs));
    }

    Booth() {
        dataDir_ = root_.path() + QStringLiteral("/Data/");
        WriteScenes(dataDir_ + QStringLiteral("bianKuang"));
        setenv("ZEMRA_DATA_DIR", QFile::encodeName(dataDir_).constData(), 1);
        ResetFolderCaches();
        ResetSettings();
        ResetTestCameras();
        fake_.services.video = std::make_unique<GstVideoDevices>();
        window_ = std::make_unique<CVorelDlg>(fake_.services);
        window_->show();
        ready_ = WaitUntil(
            [&] {
                return window_->CameraAvailable() && !window_->Starter()->Busy() &&
                       !window_->CaptureWnd()->CurrentFrame().isNull();
            },
            30000);
    }

    bool Ready() const { return ready_ && List()->count() == 2; }
    CVorelDlg& Window() { return *window_; }
    QListWidget* List() const { return window_->control<QListWidget>(MainWindowIds::kSceneList); }

  private:
    static bool Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) &&
               file.write(bytes) == bytes.size();
    }

    QTemporaryDir root_;
    QString dataDir_;
    FakeServices fake_;
    std::unique_ptr<CVorelDlg> window_;
    bool ready_ = false;
};

Booth* booth = nullptr;

void ChooseAndPlay(benchmark::State& state, int row, int frames) {
    for (auto _ : state) {
        if (!booth->Ready()) {
            state.SkipWithError("the main window did not start on the test camera");
            return;
        }
        CVorelDlg& window = booth->Window();
        window.ClearSceneAndEffect();
        RunWithHeartbeat(500, nullptr);
        malloc_trim(0);
        const double idleStallMs = RunWithHeartbeat(1000, nullptr);
        const double before = StatusMB("VmRSS");
        ResetPeakMemory();

        const Clock::time_point chosen = Clock::now();
        double toScreenMs = -1;
        int lastPlace = -1;
        int moves = 0;
        QTimer::singleShot(0, [&] { booth->List()->setCurrentRow(row); });
        const double stallMs = RunWithHeartbeat(kPlayMs, [&] {
            const QImage frame = window.CaptureWnd()->CurrentFrame();
            if (frame.isNull() || frame.pixel(5, 5) != SceneGifs::kBandColour) {
                return;
            }
            if (toScreenMs < 0) {
                toScreenMs = Ms(Clock::now() - chosen);
            }
            const int place = LightPlace(frame, frames);
            if (place >= 0 && place != lastPlace) {
                moves += lastPlace >= 0 ? 1 : 0;
                lastPlace = place;
            }
        });
        const double peak = StatusMB("VmHWM");
        state.counters["peak_above_MB"] = peak - before;
        state.counters["peak_MB"] = peak;
        state.counters["stall_ms"] = stallMs;
        state.counters["idle_stall_ms"] = idleStallMs;
        state.counters["to_screen_ms"] = toScreenMs;
        state.counters["light_moves"] = moves;
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ZEMRA_TEST_CAMERA", "1", 1);
    QApplication app(argc, argv);
    // --write-scenes=FOLDER: only writes the two scenes there, to try them by hand.
    const QString writeTo = QStringLiteral("--write-scenes=");
    if (argc == 2 && QString::fromLocal8Bit(argv[1]).startsWith(writeTo)) {
        return Booth::WriteScenes(QString::fromLocal8Bit(argv[1]).mid(writeTo.size())) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!SkinManager::Instance().Load(
            QStringLiteral(ZEMRA_BENCH_BIN_DIR "/Data/Skin/default.src"))) {
        std::fprintf(stderr, "the built skin did not load\n");
        return 1;
    }
    Booth theBooth;
    booth = &theBooth;
    benchmark::RegisterBenchmark("ChooseAndPlay/4_frames", ChooseAndPlay, 0, 4)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChooseAndPlay/1500_frames", ChooseAndPlay, 1, 1500)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    booth = nullptr;
    return 0;
}
