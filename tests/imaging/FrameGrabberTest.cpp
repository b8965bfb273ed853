#include <QCoreApplication>
#include <QImage>
#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "imaging/ColourEffects.h"
#include "imaging/FrameGrabberCB.h"
#include "imaging/PhotoCapturedEvent.h"
#include "skin/ImageWrapper.h"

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

// Two scenes swapped from this thread as fast as it can while another one runs frames, photos
// asked for all along. A frame drawn while its scene is replaced, or a scene freed under the
// drawing, shows as a frame (or photo) that is not exactly one of the two compositions. The
// thread sanitizer checks the rest of the sharing (effects changed all along).
TEST(FrameGrabber, EveryFrameShowsExactlyOneOfTwoScenesSwappedWhileFramesRun) {
    // Below the allocator's threshold for mapping memory of its own, so a freed scene's memory
    // is what a later scene gets.
    constexpr int kWidth = 160;
    constexpr int kHeight = 120;
    constexpr uint32_t kCamera = 0xFF336699;
    const QImage sceneA = Filled(kWidth, kHeight, 0xC0FF2000);
    const QImage sceneB = Filled(kWidth, kHeight, 0xC000FF40);
    const auto composed = [&](const QImage& scene) {
        CFrameGrabberCB alone;
        alone.SetOverlay(std::make_unique<ImageWrapper>(scene));
        Frame frame(kWidth, kHeight, kCamera);
        frame.Run(alone);
        return frame.At(0, 0);
    };
    const uint32_t withA = composed(sceneA);
    const uint32_t withB = composed(sceneB);
    ASSERT_NE(withA, withB);

    CFrameGrabberCB grabber;
    PhotoReceiver window;
    grabber.SetNotifyWindow(&window);
    // Frames flow with a scene from the first one on.
    grabber.SetOverlay(std::make_unique<ImageWrapper>(sceneB.copy()));
    std::atomic<bool> stop{false};
    std::atomic<int> framesA{0};
    std::atomic<int> framesB{0};
    std::atomic<int> torn{0};
    // Swaps begun and ended; a frame during which one was under way met a swap.
    std::atomic<int> swapsBegun{0};
    std::atomic<int> swapsDone{0};
    std::atomic<int> framesMeetingASwap{0};
    std::thread streaming([&] {
        while (!stop.load()) {
            Frame frame(kWidth, kHeight, kCamera);
            const int doneBefore = swapsDone.load();
            frame.Run(grabber);
            if (swapsBegun.load() > doneBefore) {
                framesMeetingASwap.fetch_add(1);
            }
            const uint32_t first = frame.At(0, 0);
            const bool whole = std::all_of(frame.pixels.begin(), frame.pixels.end(),
                                           [first](uint32_t p) { return p == first; });
            if (whole && first == withA) {
                framesA.fetch_add(1);
            } else if (whole && first == withB) {
                framesB.fetch_add(1);
            } else {
                torn.fetch_add(1);
            }
        }
    });
    int requests = 0;
    // On a busy machine the two threads seldom run at once: go on until enough frames met a
    // swap under way, rather than for a number of swaps.
    const auto enough = [&] {
        return framesA.load() >= 200 && framesB.load() >= 200 && framesMeetingASwap.load() >= 300;
    };
    for (int i = 0; !enough() && i < 500000; ++i) {
        // Pixels of their own, as a scene read from its file has. In the order A A B B the
        // memory of the scene replaced now goes to the next scene but one, which has the
        // other colour: a frame still drawing from it turns torn.
        auto next = std::make_unique<ImageWrapper>((i % 4 < 2 ? sceneA : sceneB).copy());
        swapsBegun.fetch_add(1);
        grabber.SetOverlay(std::move(next));
        swapsDone.fetch_add(1);
        // A uniform camera frame looks the same either way round.
        grabber.SetMirror(i % 3 == 0);
        // A tint or gray change shows from the next frame on; the wash's alpha stays 0 here so
        // that the two compositions stay the only right ones.
        grabber.SetTint(static_cast<quint32>(i) & 0x00FFFFFFu);
        grabber.SetGrayscale(false);
        if (i % 50 == 0) {
            grabber.RequestSnapshot();
            ++requests;
        }
        if (torn.load() > 0) {
            break;
        }
    }
    // Let the last request be served before stopping.
    const int seen = framesA.load() + framesB.load() + torn.load();
    while (framesA.load() + framesB.load() + torn.load() < seen + 2) {
        std::this_thread::yield();
    }
    stop = true;
    streaming.join();
    EXPECT_EQ(torn.load(), 0) << "frames drawn with both scenes, or with neither";
    EXPECT_GT(framesA.load(), 0);
    EXPECT_GT(framesB.load(), 0);
    EXPECT_GT(framesMeetingASwap.load(), 0) << "no frame ever ran while a scene was swapped";

    QCoreApplication::sendPostedEvents(&window);
    EXPECT_GE(window.messages, 1);
    EXPECT_LE(window.messages, requests);
    ASSERT_EQ(window.photos.size(), static_cast<size_t>(window.messages));
    for (const auto& photo : window.photos) {
        const QImage& image = photo->image();
        const QRgb first = image.pixel(0, 0);
        EXPECT_TRUE(first == withA || first == withB);
        bool whole = true;
        for (int y = 0; y < image.height() && whole; ++y) {
            for (int x = 0; x < image.width() && whole; ++x) {
                whole = image.pixel(x, y) == first;
            }
        }
        EXPECT_TRUE(whole) << "a photo drawn with both scenes";
    }
}

}  // namespace
