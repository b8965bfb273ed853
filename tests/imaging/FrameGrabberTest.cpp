// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "imaging/ColourEffects.h"
#include "imaging/FrameGrabberCB.h"
#include "imaging/PhotoCapturedEvent.h"
#include "imaging/PlayableScene.h"
#include "imaging/SceneFile.h"
#include "skin/ImageWrapper.h"
#include "support/SceneGifs.h"

namespace {

// Stands in for the main window: keeps every photo it is sent.
class PhotoReceiver : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() != static_cast<QEvent::Type>(WM_PHOTO_CAPTURED)) {
            return QObject::event(e);
        }
        auto* captured = static_cast<PhotoCapturedEvent*>(e);
        ++messages;
        if (std::unique_ptr<ImageWrapper> photo = captured->TakePhoto()) {
            photos.push_back(std::move(photo));
        }
        return true;
    }
    int messages = 0;
    std::vector<std::unique_ptr<ImageWrapper>> photos;
};

struct Frame {
    Frame(int w, int h, uint32_t fill) : width(w), height(h), pixels(w * h, fill) {}
    void Run(CFrameGrabberCB& grabber) {
        grabber.BufferCB(0.0, reinterpret_cast<uchar*>(pixels.data()), width, height, width * 4);
    }
    uint32_t At(int x, int y) const { return pixels[y * width + x]; }
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

QImage Filled(int w, int h, QRgb argb) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(argb);
    return image;
}

// An animated scene of solid frames: red, green, blue.
std::unique_ptr<ImageWrapper> ThreeFrameScene(QList<int> delaysCs) {
    return std::make_unique<ImageWrapper>(
        QList<QImage>{Filled(2, 2, 0xFFFF0000), Filled(2, 2, 0xFF00FF00), Filled(2, 2, 0xFF0000FF)},
        std::move(delaysCs));
}

// Which scene frame (0 red, 1 green, 2 blue) each camera frame shows, with camera frames
// arriving every stepMs on the grabber's clock.
std::vector<int> ShownFrames(CFrameGrabberCB& grabber, quint32& nowMs, int stepMs, int count) {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
        nowMs += stepMs;
        Frame frame(2, 2, 0xFF000000);
        frame.Run(grabber);
        const uint32_t px = frame.At(0, 0) & 0x00FFFFFF;
        shown.push_back(px == 0xFF0000 ? 0 : px == 0x00FF00 ? 1 : px == 0x0000FF ? 2 : -1);
    }
    return shown;
}

TEST(FrameGrabber, BlackAndWhiteMirroredPhotoIsPostedWithOwnership) {
    CFrameGrabberCB grabber;
    PhotoReceiver window;
    grabber.SetNotifyWindow(&window);
    ASSERT_TRUE(ApplyColourEffect(grabber, 4));
    grabber.SetMirror(true);
    Frame frame(3, 1, 0);
    frame.pixels = {0x00C86432, 0x0000FF00, 0x000A14FA};  // x bytes 0 as cameras may send
    grabber.RequestSnapshot();
    frame.Run(grabber);
    QCoreApplication::sendPostedEvents(&window);
    ASSERT_EQ(window.photos.size(), 1u);
    const QImage& photo = window.photos[0]->image();
    EXPECT_EQ(photo.format(), QImage::Format_ARGB32);
    EXPECT_EQ(photo.pixel(0, 0), 0xFF2B2B2Bu);  // gray of the last pixel, now first
    EXPECT_EQ(photo.pixel(2, 0), 0xFF7C7C7Cu);
    // The preview shows the same picture.
    EXPECT_EQ(frame.At(0, 0), 0xFF2B2B2Bu);
}

TEST(FrameGrabber, ChoosingBlueAfterBlackAndWhiteTurnsGrayOff) {
    CFrameGrabberCB grabber;
    ApplyColourEffect(grabber, 4);
    ApplyColourEffect(grabber, 0);
    EXPECT_FALSE(grabber.Grayscale());
    EXPECT_EQ(grabber.Tint(), 0x3C0000FFu);
    Frame frame(1, 1, 0xFFC86432);
    frame.Run(grabber);
    EXPECT_EQ(frame.At(0, 0), 0xFF994C62u);  // 153, 76, 98: not gray, washed blue
    grabber.SetMirror(true);
    ResetColourEffect(grabber);
    EXPECT_EQ(grabber.Tint(), 0u);
    EXPECT_TRUE(grabber.Mirror());
    EXPECT_FALSE(ApplyColourEffect(grabber, 5));
    EXPECT_EQ(ColourEffectName(3), QString::fromUtf8("怀旧"));
}

TEST(FrameGrabber, RequestsBetweenTwoFramesGiveOnePhoto) {
    CFrameGrabberCB grabber;
    PhotoReceiver window;
    Frame frame(4, 2, 0xFF102030);
    // Without a window to tell, the request waits.
    grabber.RequestSnapshot();
    frame.Run(grabber);
    grabber.SetNotifyWindow(&window);
    grabber.RequestSnapshot();
    frame.Run(grabber);
    frame.Run(grabber);
    grabber.RequestSnapshot();
    grabber.RequestSnapshot();
    frame.Run(grabber);
    frame.Run(grabber);
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(window.messages, 2);
    ASSERT_EQ(window.photos.size(), 2u);
    EXPECT_EQ(window.photos[1]->image().size(), QSize(4, 2));
    EXPECT_EQ(window.photos[1]->image().pixel(3, 1), 0xFF102030u);
}

TEST(FrameGrabber, StillSceneIsDrawnOnEveryFrameClippedToTheFrame) {
    CFrameGrabberCB grabber;
    QImage scene = Filled(3, 3, 0x00000000);
    scene.setPixel(0, 0, 0xFFFFFFFF);
    scene.setPixel(2, 2, 0x80FF0000);
    grabber.SetOverlay(std::make_unique<ImageWrapper>(scene));
    for (int i = 0; i < 3; ++i) {
        Frame frame(2, 2, 0xFF000000);
        frame.Run(grabber);
        EXPECT_EQ(frame.At(0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(frame.At(1, 1), 0xFF000000u);
    }
    // A scene larger than the frame is cut, not scaled.
    Frame wide(4, 4, 0xFF000000);
    wide.Run(grabber);
    EXPECT_EQ(wide.At(2, 2), 0xFF800000u);
    EXPECT_EQ(wide.At(3, 3), 0xFF000000u);
    grabber.SetOverlay(nullptr);
    EXPECT_FALSE(grabber.HasOverlay());
}

TEST(FrameGrabber, AnimatedSceneStepsWhenItsDelayIsExceeded) {
    struct Case {
        const char* what;
        QList<int> delaysCs;
        int stepMs;
        std::vector<int> shown;
    };
    const Case cases[] = {
        // 0.1 s frames on a 20 fps camera: a change every third camera frame.
        {"10 cs at 20 fps", {10, 10, 10}, 50, {0, 0, 1, 1, 1, 2, 2, 2, 0}},
        // Each frame stays for its own delay.
        {"mixed delays", {10, 30, 0}, 50, {0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 0}},
        // No delays: one step per camera frame, never faster.
        {"no delays", {}, 50, {1, 2, 0, 1, 2}},
        {"no delays, same tick", {}, 0, {0, 0, 0}},
        {"too few delays", {10}, 50, {0, 0, 1, 2, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        CFrameGrabberCB grabber;
        quint32 nowMs = 1000;
        grabber.SetTickSource([&nowMs] { return nowMs; });
        grabber.SetOverlay(ThreeFrameScene(c.delaysCs));
        EXPECT_EQ(ShownFrames(grabber, nowMs, c.stepMs, static_cast<int>(c.shown.size())), c.shown)
            << c.what;
    }
}

TEST(FrameGrabber, ANewSceneStartsAtItsFirstFrame) {
    CFrameGrabberCB grabber;
    quint32 nowMs = 0;
    grabber.SetTickSource([&nowMs] { return nowMs; });
    grabber.SetOverlay(ThreeFrameScene({}));
    ShownFrames(grabber, nowMs, 50, 2);
    grabber.SetOverlay(ThreeFrameScene({100, 100, 100}));
    EXPECT_EQ(ShownFrames(grabber, nowMs, 50, 3), (std::vector<int>{0, 0, 0}));
}

// Stands in for a decoder that has not got its next frame ready yet.
class LateSource : public SceneFrameSource {
  public:
    explicit LateSource(SceneFrame next) : next_(std::move(next)) {}
    bool TakeNext(SceneFrame& frame) override {
        if (!*ready) {
            return false;
        }
        *ready = false;
        std::swap(frame, next_);
        handedBack = next_.image.pixel(0, 0);
        return true;
    }
    std::shared_ptr<bool> ready = std::make_shared<bool>(false);
    QRgb handedBack = 0;

  private:
    SceneFrame next_;
};

TEST(FrameGrabber, AFrameNotReadyInTimeShowsWhenItIsAndKeepsItsWholeDelay) {
    CFrameGrabberCB grabber;
    quint32 nowMs = 1000;
    grabber.SetTickSource([&nowMs] { return nowMs; });
    auto scene = std::make_unique<PlayableScene>();
    scene->first = {Filled(2, 2, 0xFFFF0000), 10};
    auto source = std::make_unique<LateSource>(SceneFrame{Filled(2, 2, 0xFF00FF00), 10});
    LateSource* late = source.get();
    std::shared_ptr<bool> ready = source->ready;
    scene->next = std::move(source);
    EXPECT_EQ(grabber.SwapScene(std::move(scene)), nullptr);
    // Red is due to go after 100 ms, but green is not there yet.
    EXPECT_EQ(ShownFrames(grabber, nowMs, 50, 4), (std::vector<int>{0, 0, 0, 0}));
    *ready = true;
    // Green comes with the next camera frame and stays its own 100 ms from then.
    EXPECT_EQ(ShownFrames(grabber, nowMs, 50, 3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(late->handedBack, 0xFFFF0000u);
    *ready = true;
    EXPECT_EQ(ShownFrames(grabber, nowMs, 50, 1), (std::vector<int>{0}));
    EXPECT_NE(grabber.SwapScene(nullptr), nullptr);
    EXPECT_FALSE(grabber.HasOverlay());
}

// Scenes swapped from this thread while another one runs frames: every processed frame shows
// exactly one scene frame, whole, never a mix of two.
TEST(FrameGrabber, EveryFrameShowsExactlyOneSceneWhileScenesSwap) {
    QTemporaryDir dir;
    const QString animated = dir.filePath("anim.gif");
    const QString still = dir.filePath("still.gif");
    for (const auto& [path, bytes] :
         {std::pair{animated, SceneGifs::SolidFrames(QSize(160, 120),
                                                     {0xFFFF0000, 0xFFFFFF00, 0xFF00FFFF}, 0)},
          std::pair{still, SceneGifs::SolidFrames(QSize(160, 120), {0xFF0000FF}, 0)}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const std::vector<uint32_t> allowed{0xFF000000, 0xFFFF0000, 0xFFFFFF00, 0xFF00FFFF, 0xFF0000FF};
    CFrameGrabberCB grabber;
    std::atomic<quint32> tick{0};
    grabber.SetTickSource([&tick] { return tick += 10; });
    std::atomic<bool> stop{false};
    std::atomic<int> framesRun{0};
    std::atomic<int> torn{0};
    std::atomic<int> changes{0};
    std::thread streaming([&] {
        Frame frame(160, 120, 0xFF000000);
        uint32_t previous = 0;
        while (!stop.load()) {
            std::fill(frame.pixels.begin(), frame.pixels.end(), 0xFF000000u);
            frame.Run(grabber);
            const uint32_t first = frame.pixels.front();
            const bool whole = std::find(allowed.begin(), allowed.end(), first) != allowed.end() &&
                               std::all_of(frame.pixels.begin(), frame.pixels.end(),
                                           [first](uint32_t px) { return px == first; });
            torn.fetch_add(whole ? 0 : 1);
            changes.fetch_add(first != previous ? 1 : 0);
            previous = first;
            framesRun.fetch_add(1);
        }
    });
    for (int i = 0; i < 150; ++i) {
        SceneLoadResult next = OpenSceneFile(i % 3 == 2 ? still : animated);
        ASSERT_NE(next.scene, nullptr);
        grabber.SwapScene(std::move(next.scene));
        const int seen = framesRun.load();
        while (framesRun.load() < seen + 2) {
            std::this_thread::yield();
        }
    }
    stop = true;
    streaming.join();
    EXPECT_EQ(torn.load(), 0) << "of " << framesRun.load() << " frames";
    // The scenes did change under the running frames: each swap between the still scene and the
    // animated one shows (the animation's own steps come on top where the machine is fast).
    EXPECT_GE(changes.load(), 100);
}

// Scenes replaced, effects changed and photos asked for from this thread while another one
// runs frames; run under the thread sanitizer to check the sharing.
TEST(FrameGrabber, ScenesAndPhotosChangeSafelyWhileFramesRun) {
    CFrameGrabberCB grabber;
    PhotoReceiver window;
    grabber.SetNotifyWindow(&window);
    std::atomic<bool> stop{false};
    std::atomic<int> framesRun{0};
    std::thread streaming([&] {
        Frame frame(64, 48, 0xFF336699);
        while (!stop.load()) {
            frame.Run(grabber);
            framesRun.fetch_add(1);
        }
    });
    int requests = 0;
    for (int i = 0; i < 200; ++i) {
        if (i % 3 == 0) {
            grabber.SetOverlay(ThreeFrameScene({}));
        } else if (i % 3 == 1) {
            grabber.SetOverlay(std::make_unique<ImageWrapper>(Filled(64, 48, 0x80FFFFFF)));
        } else {
            grabber.SetOverlay(nullptr);
        }
        grabber.SetMirror(i % 2 == 0);
        ApplyColourEffect(grabber, i % 5);
        if (i % 10 == 0) {
            grabber.RequestSnapshot();
            ++requests;
        }
        std::this_thread::yield();
    }
    // Let the last request be served before stopping.
    const int seen = framesRun.load();
    while (framesRun.load() < seen + 2) {
        std::this_thread::yield();
    }
    stop = true;
    streaming.join();
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_GE(window.messages, 1);
    EXPECT_LE(window.messages, requests);
    EXPECT_EQ(window.photos.size(), static_cast<size_t>(window.messages));
}

}  // namespace
