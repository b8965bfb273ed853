// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the photo strip from a folder of 1000 photos of the camera's size (640 × 480 JPEGs
// of camera-like pictures at the default quality, as the booth writes them):
//   StripFill        the strip's way: listing and scaled decoding on the loader's worker, the
//                    thumbnails arriving in batches while the UI thread runs. Reports the time
//                    until the last thumbnail is in the strip and the longest stall of the UI
//                    thread meanwhile (the largest gap between ticks of a 1 ms timer).
//   NaiveFill        full decode, then scale to 80 × 60, file after file on the UI thread: the
//                    way to beat. Its stall is the whole fill.
//   IdleLoop         the same stall measure on an idle UI thread: what the machine's other load
//                    alone causes.
// After both fills, the ratio naive / strip is printed.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "NaturalShots.h"
#include "imaging/ThumbnailLoader.h"
#include "skin/SkinManager.h"
#include "ui/photos/PictureNames.h"
#include "ui/photos/StripLoader.h"
#include "ui/photos/ThumbStrip.h"

namespace {

constexpr int kPhotos = 1000;

// A folder of photos as the booth writes them: camera-like pictures (people, rooms, textures,
// sensor noise) of 640 × 480, JPEG at the encoder's default quality; sixteen different shots
// repeated under 1000 numbers.
class PhotoFolder {
  public:
    PhotoFolder() {
        QList<QByteArray> shots;
        for (NaturalScene scene : kNaturalScenes) {
            for (int shot = 0; shot < 4; ++shot) {
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                MakeNaturalShot(scene, 640, 480, shot).save(&buffer, "JPG");
                shots << bytes;
            }
        }
        for (int n = 1; n <= kPhotos; ++n) {
            QFile file(Path() + PictureFileName(n, kPhotoExtension));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(shots[n % shots.size()]);
            }
        }
    }
    QString Path() const { return dir_.path() + u'/'; }

  private:
    QTemporaryDir dir_;
};

PhotoFolder& Folder() {
    static PhotoFolder folder;
    return folder;
}

// Longest gap between ticks of a 1 ms timer on the UI thread.
class StallMeter {
  public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longestNs_ = std::max(longestNs_, now - lastNs_);
            lastNs_ = now;
        });
        clock_.start();
        timer_.start(1);
    }
    double LongestMs() const { return longestNs_ / 1e6; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 longestNs_ = 0;
};

// CPU time of the whole process (every thread), in seconds.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

double g_stripSeconds = 0;
double g_naiveSeconds = 0;

void StripFill(benchmark::State& state) {
    const QString folder = Folder().Path();
    QWidget window;
    window.resize(640, 81);
    window.show();
    double longestStallMs = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        CThumbStrip strip(&window);
        strip.setGeometry(0, 0, 640, 81);
        strip.show();
        StripLoader loader(strip);
        bool loaded = false;
        QObject::connect(&loader, &StripLoader::loaded, [&] { loaded = true; });
        QElapsedTimer clock;
        StallMeter stalls;
        clock.start();
        loader.Load(folder, kPhotoExtension);
        while (!loaded) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        cpuSeconds += ProcessCpuSeconds() - cpuBefore;
        state.SetIterationTime(seconds);
        g_stripSeconds = g_stripSeconds == 0 ? seconds : std::min(g_stripSeconds, seconds);
        longestStallMs = std::max(longestStallMs, stalls.LongestMs());
        if (strip.Count() != kPhotos) {
            state.SkipWithError("the strip did not get every photo");
        }
    }
    state.counters["photos"] = kPhotos;
    state.counters["longest_ui_stall_ms"] = longestStallMs;
    state.counters["all_threads_cpu_ms"] = cpuSeconds * 1e3 / double(state.iterations());
}
BENCHMARK(StripFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void NaiveFill(benchmark::State& state) {
    const QString folder = Folder().Path();
    double cpuSeconds = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        int made = 0;
        for (const QString& path : ListPictureFiles(folder, kPhotoExtension)) {
            const QImage thumbnail =
                QImage(path).scaled(80, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            made += thumbnail.isNull() ? 0 : 1;
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        cpuSeconds += ProcessCpuSeconds() - cpuBefore;
        state.SetIterationTime(seconds);
        g_naiveSeconds = g_naiveSeconds == 0 ? seconds : std::min(g_naiveSeconds, seconds);
        benchmark::DoNotOptimize(made);
    }
    state.counters["all_threads_cpu_ms"] = cpuSeconds * 1e3 / double(state.iterations());
}
BENCHMARK(NaiveFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick for the stall: the longest gap of the same 1 ms timer while the UI thread does
// nothing for a second, which is what the machine's other load alone causes.
void IdleLoop(benchmark::State& state) {
    double longestStallMs = 0;
    for (auto _ : state) {
        StallMeter stalls;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        longestStallMs = std::max(longestStallMs, stalls.LongestMs());
    }
    state.counters["longest_ui_stall_ms"] = longestStallMs;
}
BENCHMARK(IdleLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One photo: the strip's scaled decoding against the full decode then scale.
void DecodeOne(benchmark::State& state) {
    const QString path = Folder().Path() + PictureFileName(1, kPhotoExtension);
    const bool scaled = state.range(0) == 1;
    for (auto _ : state) {
        QImage thumbnail =
            scaled ? LoadThumbnail(path, QSize(80, 60))
                   : QImage(path).scaled(80, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(thumbnail);
    }
}
BENCHMARK(DecodeOne)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The program's own skin, beside the benchmarks in the build tree.
    const QString skin =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Data/Skin/default.src");
    if (!SkinManager::Instance().Load(skin)) {
        std::fprintf(stderr, "strip_bench: cannot load %s\n", qPrintable(skin));
        return 1;
    }
    std::fprintf(stderr, "strip_bench: writing %d photos…\n", kPhotos);
    Folder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_stripSeconds > 0 && g_naiveSeconds > 0) {
        std::printf("best strip fill %.0f ms, best naive fill %.0f ms, naive / strip = %.2f\n",
                    g_stripSeconds * 1e3, g_naiveSeconds * 1e3, g_naiveSeconds / g_stripSeconds);
    }
    return 0;
}
