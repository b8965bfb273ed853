// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmoticonBench.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QList>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchScenes.h"
#include "ImagingTestUtil.h"
#include "LiqEncoder.h"
#include "NaturalShots.h"
#include "imaging/ApplyWatermark.h"
#include "imaging/ToImageObject.h"
#include "skin/ImageWrapper.h"

namespace {

constexpr int kShots = 4;
constexpr int kDelayCs = 20;
constexpr int kShotWidth = 640;
constexpr int kShotHeight = 480;
constexpr int kEmoticonWidth = 320;
constexpr int kEmoticonHeight = 240;
constexpr int kLiqSpeeds[] = {1, 4, 8};
// A pixel is far off when one of its channels is more than 15 % of the range away.
constexpr int kFarOffLimit = 38;

using ObjectPtr = ImageObjectPtr;

// "synthetic" selects MakeTestShot; any other name must match a natural scene, otherwise the first
// shot stays null and false is returned before anything is appended. Every shot is converted to
// ARGB32, so later steps see one format.
bool MakeShots(const QString& set, QList<QImage>* shots) {
    for (int i = 0; i < kShots; ++i) {
        QImage shot;
        if (set == QLatin1String("synthetic")) {
            shot = MakeTestShot(kShotWidth, kShotHeight, i);
        } else {
            for (const NaturalScene scene : kNaturalScenes) {
                if (set == QLatin1String(NaturalSceneName(scene))) {
                    shot = MakeNaturalShot(scene, kShotWidth, kShotHeight, i);
                }
            }
        }
        if (shot.isNull()) {
            return false;
        }
        shots->append(shot.convertToFormat(QImage::Format_ARGB32));
    }
    return true;
}

// Slots for all kShots frames are reserved here; AddFrame fills them by index, so r must stay
// below kShots.
ObjectPtr NewAnimation() {
    ObjectPtr animation(CreateImageObject(0));
    animation->ReleasePicture();
    animation->ReleaseFrames();
    animation->SetKeepFrames(1);
    animation->ReserveFrames(kShots, 0);
    return animation;
}

// Each frame gets a copy of the picture at the origin, with no transparent entry and the same
// delay, and is numbered r.
void AddFrame(ImageObject* animation, int r, ImageObject* picture) {
    ImageObject* frame = animation->FrameAt(r);
    frame->CopyFrom(picture, 1, 1, 1, 1);
    frame->PrepareAsFrame();
    frame->SetTransparentEntry(kImageNoTransparentEntry);
    frame->SetPlacement(0, 0);
    frame->SetFrameDuration(kDelayCs);
    frame->SetFrameIndex(r);
}

// The emoticon series: convert, scale, watermark, copy into the animation; then palette and file.
bool BuildEmoticon(const QList<QImage>& shots, const QImage& mark, const QString& gifPath,
                   QList<QImage>* references) {
    // With references set, each frame is captured after scaling and watermarking. That is exactly
    // what goes into the animation and what RunGifSet saves as ref*.png for the psnr comparison.
    ObjectPtr animation = NewAnimation();
    for (int r = 0; r < shots.size(); ++r) {
        ImageWrapper shot(shots[r]);
        ObjectPtr converted(ToImageObject(shot));
        converted->ScaleTo(kEmoticonWidth, kEmoticonHeight, kImageResampleBicubic,
                           kImageResampleBicubic, 0, 0);
        // Applied after ScaleTo, so the 72×22 mark itself is not scaled.
        ApplyWatermark(converted.get(), 1, QString(), mark);
        if (references != nullptr) {
            references->append(ToQImage(converted.get()));
        }
        AddFrame(animation.get(), r, converted.get());
    }
    // Saving runs only if the palette reduction succeeds; either failure gives false.
    return animation->ReduceToPalette(8, 1, 1) && animation->SaveToFile(gifPath, kImageFileGif);
}

// Sorts a copy. For an even count it returns the upper middle value, e.g. index 2 of 4; an empty
// vector gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Wall time and this thread's processor time of one run, in milliseconds. The processor time
// is what the run costs when other work shares the machine; the wall time is what a user waits.
struct Times {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// work() is evaluated before *ok, so it runs even after an earlier failure. One false result stays
// false for all later runs. Each call appends one wall sample and one processor-time sample.
void Time(const std::function<bool()>& work, Times* times, bool* ok) {
    QElapsedTimer timer;
    const double cpu = ThreadCpuMs();
    timer.start();
    *ok = work() && *ok;
    times->wall.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    times->cpu.push_back(ThreadCpuMs() - cpu);
}

}  // namespace

// Returns 2 for an unknown set and 1 when a GIF cannot be written or any encoder fails; only
// success prints the timing line.
int RunGifSet(const QString& set, const QString& dir, int repeats) {
    QList<QImage> shots;
    if (!MakeShots(set, &shots)) {
        std::fprintf(stderr, "gifset: no frame set named %s\n", qPrintable(set));
        return 2;
    }
    QDir().mkpath(dir);
    const QImage mark = MakeBenchWatermark();
    const QString oursGif = QDir(dir).filePath("ours.gif");
    QList<QImage> references;
    if (!BuildEmoticon(shots, mark, oursGif, &references)) {
        std::fprintf(stderr, "gifset: could not write %s\n", qPrintable(oursGif));
        return 1;
    }
    // The palette stage for ours and the LiqEncoders are built from the same reference frames
    // before timing. The per-encoder timings therefore leave out conversion, scaling and
    // watermarking.
    std::vector<ObjectPtr> pictures;
    for (int i = 0; i < references.size(); ++i) {
        references[i].save(QDir(dir).filePath(QStringLiteral("ref%1.png").arg(i)));
        pictures.emplace_back(ImageObjectFromImage(references[i]));
    }
    std::vector<LiqEncoder> liq;
    for (const int speed : kLiqSpeeds) {
        liq.emplace_back(references, speed);
    }

    // The encoders take turns, so a busy moment of the machine hits them all alike.
    bool ok = true;
    Times whole, ours;
    std::vector<Times> theirs(liq.size());
    // Each repeat fills a fresh animation outside the timed lambda, so the ours sample covers only
    // palette reduction and writing the file.
    for (int k = 0; k < repeats; ++k) {
        // This overwrites ours.gif, and the next timed step writes it again, so the file left at
        // the end comes from the palette-only run.
        Time([&] { return BuildEmoticon(shots, mark, oursGif, nullptr); }, &whole, &ok);
        ObjectPtr animation = NewAnimation();
        for (int r = 0; r < kShots; ++r) {
            AddFrame(animation.get(), r, pictures[r].get());
        }
        Time(
            [&] {
                return animation->ReduceToPalette(8, 1, 1) &&
                       animation->SaveToFile(oursGif, kImageFileGif);
            },
            &ours, &ok);
        for (size_t s = 0; s < liq.size(); ++s) {
            const QString path = QDir(dir).filePath(QStringLiteral("liq%1.gif").arg(kLiqSpeeds[s]));
            Time([&] { return liq[s].Encode(path, kDelayCs); }, &theirs[s], &ok);
        }
    }
    // Checked once after all repeats; one failure anywhere suppresses the whole line of times.
    if (!ok) {
        std::fprintf(stderr, "gifset: an encoder failed\n");
        return 1;
    }
    // Each value is a median over the repeats, e.g. with the default 7 it is the fourth smallest
    // sample.
    std::printf("gifset %s whole_ms=%.1f whole_cpu=%.1f ours_ms=%.1f ours_cpu=%.1f",
                qPrintable(set), Median(whole.wall), Median(whole.cpu), Median(ours.wall),
                Median(ours.cpu));
    for (size_t s = 0; s < liq.size(); ++s) {
        std::printf(" liq%d_ms=%.1f liq%d_cpu=%.1f", kLiqSpeeds[s], Median(theirs[s].wall),
                    kLiqSpeeds[s], Median(theirs[s].cpu));
    }
    std::printf("\n");
    return 0;
}

// Frame i is compared with ref<i>.png. Frames with no readable reference are skipped and not
// counted, so psnr_db is the mean over the compared frames only (0 if none), and faroff sums over
// the same frames.
int RunPsnr(const QString& gifPath, const QString& dir) {
    const DecodedGif gif = DecodeGif(gifPath);
    if (!gif.ok) {
        std::printf("psnr unreadable\n");
        return 1;
    }
    double sum = 0;
    int compared = 0;
    long long farOff = 0;
    for (int i = 0; i < gif.frames.size(); ++i) {
        const QImage reference(QDir(dir).filePath(QStringLiteral("ref%1.png").arg(i)));
        if (!reference.isNull()) {
            const double db = Psnr(gif.frames[i], reference);
            if (qEnvironmentVariableIsSet("ZEMRA_BENCH_VERBOSE")) {
                std::printf("  frame %d psnr_db=%.2f\n", i, db);
            }
            sum += db;
            farOff += FarOffPixels(gif.frames[i], reference, kFarOffLimit);
            ++compared;
        }
    }
    QString delays;
    for (int d : gif.delaysCs) {
        delays += QString::number(d) + QLatin1Char(',');
    }
    // Removes the trailing comma; with no delays the string stays empty.
    delays.chop(1);
    std::printf(
        "psnr frames=%d size=%dx%d loops=%d delays=%s bytes=%lld psnr_db=%.2f faroff=%lld\n",
        static_cast<int>(gif.frames.size()), gif.width, gif.height, gif.loops ? 1 : 0,
        qPrintable(delays), static_cast<long long>(QFileInfo(gifPath).size()),
        compared > 0 ? sum / compared : 0.0, farOff);
    return 0;
}

// Returns 2 for an unknown set and 1 at the first PNG that cannot be saved.
int RunShots(const QString& set, const QString& dir) {
    QList<QImage> shots;
    if (!MakeShots(set, &shots)) {
        return 2;
    }
    QDir().mkpath(dir);
    for (int i = 0; i < shots.size(); ++i) {
        if (!shots[i].save(QDir(dir).filePath(QStringLiteral("shot%1.png").arg(i)))) {
            return 1;
        }
    }
    return 0;
}
