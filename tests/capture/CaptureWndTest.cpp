#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "CaptureTestSupport.h"
#include "capture/CaptureWnd.h"
#include "imaging/PhotoCapturedEvent.h"
#include "platform/TestCameras.h"

namespace {

// What the frame observer saw, shared with the streaming thread.
struct FrameLog {
    std::mutex lock;
    std::vector<CCaptureWnd::FrameEvent> events;

    int Count() {
        std::lock_guard<std::mutex> guard(lock);
        return static_cast<int>(events.size());
    }
    std::vector<CCaptureWnd::FrameEvent> Copy() {
        std::lock_guard<std::mutex> guard(lock);
        return events;
    }
};

class CaptureWndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(services.WaitListed());
        wnd.resize(640, 480);
        QObject::connect(&wnd, &CCaptureWnd::captureStarted, &wnd,
                         [this](HRESULT result) { outcomes.push_back(result); });
        wnd.SetFrameObserver([this](CCaptureWnd::FrameEvent& event) {
            std::lock_guard<std::mutex> guard(log.lock);
            log.events.push_back(event);
        });
    }

    // Starts the named device and waits for the outcome.
    HRESULT StartAndWait(const QString& deviceId) {
        wnd.SetDeviceName(deviceId);
        const size_t before = outcomes.size();
        const HRESULT started = wnd.StartCapture();
        if (Failed(started)) {
            return started;
        }
        if (!WaitFor([&] { return outcomes.size() > before; })) {
            return E_ABORT;
        }
        return outcomes.back();
    }

    bool WaitFrames(int count) {
        return WaitFor([&] { return log.Count() >= count; });
    }

    CaptureServices services;
    // What the window's threads write into outlives the window.
    std::vector<HRESULT> outcomes;
    FrameLog log;
    CCaptureWnd wnd{services.fake.services};
};

TEST_F(CaptureWndTest, TestCameraDeliversBgrxFramesAtTwentyPerSecond) {
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), S_OK);
    EXPECT_EQ(wnd.GraphState(), CCaptureWnd::kRunning);
    QElapsedTimer clock;
    clock.start();
    const int first = log.Count();
    ASSERT_TRUE(WaitFrames(first + 20));
    const double seconds = clock.elapsed() / 1000.0;

    const auto events = log.Copy();
    const CCaptureWnd::FrameEvent& last = events.back();
    EXPECT_EQ(last.width, 640);
    EXPECT_EQ(last.height, 480);
    EXPECT_GE(last.strideBytes, 640 * 4);
    // The camera's own clock: one frame every 50 ms exactly.
    for (size_t i = 1; i < events.size(); ++i) {
        EXPECT_NEAR(events[i].sampleTimeSec - events[i - 1].sampleTimeSec, 0.05, 0.001);
    }
    // And on the wall clock, about twenty a second (loose: the machine may be busy).
    EXPECT_GT(20 / seconds, 12.0);
    EXPECT_LT(20 / seconds, 28.0);
}

struct ModeCase {
    const char* name;
    int width, height, fps;  // the camera's only mode; 0 = whatever is asked
    int expectedWidth, expectedHeight;
    double expectedFrameSec;
};

class CaptureModeTest : public CaptureWndTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CaptureModeTest, AsksForVgaAtTwentyAndTakesWhatTheCameraHas) {
    const ModeCase& c = GetParam();
    TestCameraSetup setup;
    setup.width = c.width;
    setup.height = c.height;
    setup.fps = c.fps;
    ASSERT_EQ(StartAndWait(PlugTestCamera(setup)), S_OK);
    ASSERT_TRUE(WaitFrames(3));
    const auto events = log.Copy();
    EXPECT_EQ(events.back().width, c.expectedWidth);
    EXPECT_EQ(events.back().height, c.expectedHeight);
    EXPECT_NEAR(events[2].sampleTimeSec - events[1].sampleTimeSec, c.expectedFrameSec, 0.001);
    EXPECT_EQ(wnd.CurrentFrame().size(), QSize(c.expectedWidth, c.expectedHeight));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CaptureModeTest,
    ::testing::Values(ModeCase{"AnyMode", 0, 0, 0, 640, 480, 0.05},
                      ModeCase{"SmallAndSlow", 320, 240, 15, 320, 240, 1.0 / 15},
                      ModeCase{"Wide", 1280, 720, 10, 1280, 720, 0.1}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(CaptureWndTest, SnapshotRequestReachesTheNextFrame) {
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), S_OK);
    ASSERT_TRUE(WaitFrames(2));
    const int before = log.Count();
    wnd.RequestSnapshot();
    ASSERT_TRUE(WaitFrames(before + 3));
    const auto events = log.Copy();
    // Frames already under way may not see it; the next one that starts does, and all after it.
    int firstWithRequest = -1;
    for (int i = before; i < static_cast<int>(events.size()); ++i) {
        if (events[i].snapshotsRequested == 1 && firstWithRequest < 0) {
            firstWithRequest = i;
        }
        if (firstWithRequest >= 0) {
            EXPECT_EQ(events[i].snapshotsRequested, 1);
        }
    }
    ASSERT_GE(firstWithRequest, 0);
    EXPECT_LE(firstWithRequest, before + 1);
}

// Keeps the photos the frame callback hands over.
class PhotoReceiver : public QObject {
  public:
    QList<QImage> photos;

  protected:
    bool event(QEvent* event) override {
        if (auto* captured = dynamic_cast<PhotoCapturedEvent*>(event)) {
            std::unique_ptr<ImageWrapper> photo = captured->TakePhoto();
            photos.append(photo ? photo->image() : QImage());
            return true;
        }
        return QObject::event(event);
    }
};

bool IsGray(const QImage& image) {
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(CaptureWndTest, SettingsReachTheFrameCallbackAndASnapshotComesBack) {
    PhotoReceiver receiver;
    wnd.SetNotifyWindow(&receiver);
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), S_OK);
    ASSERT_TRUE(WaitFor([&] { return !wnd.CurrentFrame().isNull(); }));
    EXPECT_FALSE(IsGray(wnd.CurrentFrame())) << "colour bars to begin with";

    wnd.SetGrayscale(true);
    const int before = log.Count();
    ASSERT_TRUE(WaitFrames(before + 3));
    EXPECT_TRUE(IsGray(wnd.CurrentFrame())) << "the screen shows the processed frame";

    wnd.RequestSnapshot();
    ASSERT_TRUE(WaitFor([&] { return !receiver.photos.isEmpty(); }));
    WaitFor([] { return false; }, 200);
    ASSERT_EQ(receiver.photos.size(), 1) << "one request, one photo";
    EXPECT_EQ(receiver.photos.front().size(), QSize(640, 480));
    EXPECT_TRUE(IsGray(receiver.photos.front()));
}

TEST_F(CaptureWndTest, StartStopStartAndStoppingTwiceIsHarmless) {
    wnd.StopCapture();  // nothing built yet
    EXPECT_EQ(wnd.GraphState(), CCaptureWnd::kStopped);

    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), S_OK);
    ASSERT_TRUE(WaitFrames(2));
    wnd.StopCapture();
    wnd.StopCapture();
    EXPECT_EQ(wnd.GraphState(), CCaptureWnd::kStopped);
    EXPECT_TRUE(wnd.CurrentFrame().isNull());
    const int afterStop = log.Count();
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(log.Count(), afterStop) << "frames went on after the stop";

    // The same camera again at once: the old pipeline must have let go of it.
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), S_OK);
    EXPECT_TRUE(WaitFrames(afterStop + 2));
    EXPECT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(services.fake.dialogs->messageBoxes.isEmpty());
}

TEST_F(CaptureWndTest, PauseHoldsTheFramesAndRunResumesThem) {
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), S_OK);
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(wnd.SetRunning(false), S_OK);
    EXPECT_EQ(wnd.GraphState(), CCaptureWnd::kPaused);
    WaitFor([] { return false; }, 150);
    const int paused = log.Count();
    WaitFor([] { return false; }, 250);
    EXPECT_EQ(log.Count(), paused);
    EXPECT_FALSE(wnd.CurrentFrame().isNull()) << "the last frame stays on screen while paused";

    EXPECT_EQ(wnd.SetRunning(true), S_OK);
    EXPECT_EQ(wnd.GraphState(), CCaptureWnd::kRunning);
    EXPECT_TRUE(WaitFrames(paused + 3));
}

TEST_F(CaptureWndTest, PaintsTheProcessedFrameScaledToItsSize) {
    // A processing step that turns every frame one colour stands for the frame callback.
    wnd.SetFrameObserver([](CCaptureWnd::FrameEvent& event) {
        for (int y = 0; y < event.height; ++y) {
            auto* row = reinterpret_cast<quint32*>(event.bgrx + y * event.strideBytes);
            std::fill(row, row + event.width, 0xFF1E8C32u);
        }
    });
    wnd.resize(800, 480);  // wider than 4:3: black bars left and right
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), S_OK);
    ASSERT_TRUE(WaitFor([&] { return !wnd.CurrentFrame().isNull(); }));
    WaitFor([] { return false; }, 100);
    const QImage shown = wnd.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(800, 480));
    EXPECT_EQ(shown.pixel(400, 240), 0xFF1E8C32u);
    EXPECT_EQ(shown.pixel(81, 10), 0xFF1E8C32u);
    EXPECT_EQ(shown.pixel(718, 470), 0xFF1E8C32u);
    EXPECT_EQ(shown.pixel(40, 240), 0xFF000000u);
    EXPECT_EQ(shown.pixel(760, 240), 0xFF000000u);

    wnd.resize(320, 240);  // following a smaller window
    const QImage smaller = wnd.grab().toImage();
    EXPECT_EQ(smaller.pixel(0, 0), 0xFF1E8C32u);
    EXPECT_EQ(smaller.pixel(319, 239), 0xFF1E8C32u);

    wnd.StopCapture();
    EXPECT_EQ(wnd.grab().toImage().pixel(160, 120), 0xFF000000u);
}

struct FailureCase {
    const char* name;
    TestCameraFault fault;
    HRESULT result;
    const char* text;
    const char* caption;
};

class CaptureFailureTest : public CaptureWndTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CaptureFailureTest, ShowsItsMessageReleasesTheCameraAndReportsTheFailure) {
    const FailureCase& c = GetParam();
    wnd.SetOpenTimeoutMs(400);
    TestCameraSetup setup;
    setup.fault = c.fault;
    wnd.SetDeviceName(PlugTestCamera(setup));
    QElapsedTimer call;
    call.start();
    ASSERT_EQ(wnd.StartCapture(), S_OK);
    // Opening runs elsewhere: even a camera that hangs does not hold up the caller.
    EXPECT_LT(call.elapsed(), 1000);
    ASSERT_TRUE(WaitFor([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes.front(), c.result);
    EXPECT_EQ(wnd.GraphState(), CCaptureWnd::kStopped);
    EXPECT_FALSE(wnd.IsStarting());
    ASSERT_EQ(services.fake.dialogs->messageBoxes.size(), 1);
    const MessageBoxCall& box = services.fake.dialogs->messageBoxes.front();
    EXPECT_EQ(box.text, QString::fromUtf8(c.text));
    EXPECT_EQ(box.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(box.flags, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(log.Count(), 0);

    // Nothing more follows, and a good camera opens afterwards.
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), S_OK);
    EXPECT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(services.fake.dialogs->messageBoxes.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CaptureFailureTest,
    ::testing::Values(FailureCase{"InUse", TestCameraFault::CannotOpen, E_CAPTURE_CANNOT_OPEN,
                                  "无法打开摄像头， 请检查摄像头是否被占用。", "无法打开摄像头"},
                      FailureCase{"Hangs", TestCameraFault::Hangs, E_CAPTURE_OPEN_TIMEOUT,
                                  "无法打开摄像头， 请检查摄像头是否被占用。", "无法打开摄像头"},
                      FailureCase{"NoTrueColour", TestCameraFault::NoTrueColour,
                                  E_CAPTURE_NO_TRUE_COLOUR,
                                  "您的摄像头不支持24位真色，无法使用Zemra拍照！", "温馨提示"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(CaptureWndTest, StoppingAStartUnderWayReportsNothing) {
    TestCameraSetup setup;
    setup.fault = TestCameraFault::Hangs;
    wnd.SetDeviceName(PlugTestCamera(setup));
    ASSERT_EQ(wnd.StartCapture(), S_OK);
    EXPECT_TRUE(wnd.IsStarting());
    wnd.StopCapture();
    EXPECT_FALSE(wnd.IsStarting());
    ReleaseHangingTestCameras();
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(services.fake.dialogs->messageBoxes.isEmpty());
}

TEST_F(CaptureWndTest, AbsentDeviceFailsAtOnceWithoutMessage) {
    wnd.SetDeviceName(QStringLiteral("test:404"));
    EXPECT_EQ(wnd.StartCapture(), E_FAIL);
    EXPECT_FALSE(wnd.IsStarting());
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(services.fake.dialogs->messageBoxes.isEmpty());
}

}  // namespace
