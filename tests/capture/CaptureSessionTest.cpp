// SPDX-License-Identifier: GPL-3.0-or-later
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "CaptureTestSupport.h"
#include "capture/CaptureSession.h"
#include "platform/TestCameras.h"

namespace {

// Checks every seventh pixel in both directions, starting at (0, 0); any pixel whose three
// channels differ makes it false. An image with no pixels counts as grey.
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

// The still test camera's top row of bars runs from grey on the left to blue on the right.
enum class Side { AsDelivered, Mirrored, Unknown };

// Reads row 10, four pixels in from each edge. For example, a left pixel of (200,200,200) is grey
// and a right pixel of (10,10,220) is blue, which gives AsDelivered; any other mix gives Unknown.
Side SideOf(const QImage& frame) {
    const QRgb left = frame.pixel(4, 10);
    const QRgb right = frame.pixel(frame.width() - 5, 10);
    const auto grey = [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) > 150; };
    const auto blue = [](QRgb p) { return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) > 150; };
    if (grey(left) && blue(right)) {
        return Side::AsDelivered;
    }
    if (blue(left) && grey(right)) {
        return Side::Mirrored;
    }
    return Side::Unknown;
}

// Records every captureStarted result, every availability change and every frame event, so tests
// can check both their order and their count.
class CaptureSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The device list must exist before any test names a camera.
        ASSERT_TRUE(services.WaitListed());
        QObject::connect(&session, &CaptureSession::captureStarted, &session,
                         [this](CaptureError result) { outcomes.push_back(result); });
        QObject::connect(&session, &CaptureSession::cameraAvailableChanged, &session,
                         [this](bool available) { availability.push_back(available); });
        // Every frame event goes into the log; its count is what the frame waits below rely on.
        session.SetFrameObserver([this](CaptureSession::FrameEvent& event) { log.Add(event); });
    }

    // Starts the named device and waits for the outcome.
    CaptureError StartAndWait(const QString& deviceId) {
        // An error StartCapture returns at once comes back with no wait. Otherwise the helper
        // waits for a result past the ones already recorded, and a timeout is reported as Aborted.
        session.SetDeviceName(deviceId);
        const size_t before = outcomes.size();
        const CaptureError started = session.StartCapture();
        if (started != CaptureError::None) {
            return started;
        }
        if (!WaitFor([&] { return outcomes.size() > before; }, kCameraTimeoutMs)) {
            return CaptureError::Aborted;
        }
        return outcomes.back();
    }

    bool WaitFrames(int count) {
        // Waits for a total count in the log, not a count of new frames, so callers add the count
        // they saw.
        return WaitFor([&] { return log.Count() >= count; }, kCameraTimeoutMs);
    }

    // The frame shown once every frame begun before this call has gone by.
    QImage FrameFromNowOn() {
        // Waiting for three more frames moves past any frame that was already on its way when the
        // call came; on timeout the result is an empty image.
        const int before = log.Count();
        if (!WaitFrames(before + 3)) {
            return QImage();
        }
        return session.CurrentFrame();
    }

    CaptureServices services;
    // What the session's threads write into outlives the session.
    std::vector<CaptureError> outcomes;
    // Each cameraAvailableChanged value in order, so tests compare whole sequences.
    std::vector<bool> availability;
    FrameLog log;
    // Declared last, so it is destroyed first, before the records above that its threads write
    // into.
    CaptureSession session{services.fake.services.video.get()};
};

TEST_F(CaptureSessionTest, TestCameraDeliversBgrxFramesAtTwentyPerSecond) {
    // A fresh session must report Running once its start has succeeded.
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), CaptureError::None);
    EXPECT_EQ(session.State(), CaptureState::Running);
    QElapsedTimer clock;
    clock.start();
    const int first = log.Count();
    // Times twenty new frames on the wall clock.
    ASSERT_TRUE(WaitFrames(first + 20));
    const double seconds = clock.elapsed() / 1000.0;

    const auto events = log.Copy();
    const CaptureSession::FrameEvent& last = events.back();
    EXPECT_EQ(last.width, 640);
    EXPECT_EQ(last.height, 480);
    // At least four bytes per pixel for BGRx, and the stride may be wider than the width.
    EXPECT_GE(last.strideBytes, 640 * 4);
    // The camera's own clock: one frame every 50 ms exactly.
    for (size_t i = 1; i < events.size(); ++i) {
        // Compares every pair of neighbouring frames in the log, including those from before the
        // timing began.
        EXPECT_NEAR(events[i].sampleTimeSec - events[i - 1].sampleTimeSec, 0.05, 0.001);
    }
    // And on the wall clock, about twenty a second (loose: the machine may be busy).
    EXPECT_GT(20 / seconds, 12.0);
    // Twenty frames over the measured seconds: exactly one second gives 20, and the test accepts
    // anything between 12 and 28.
    EXPECT_LT(20 / seconds, 28.0);
}

// One test camera setup and the frame size and frame interval it must produce.
struct ModeCase {
    const char* name;
    int width, height, fps;  // the camera's only mode; 0 = whatever is asked
    int expectedWidth, expectedHeight;
    double expectedFrameSec;
};

class CaptureModeTest : public CaptureSessionTest,
                        public ::testing::WithParamInterface<ModeCase> {};

// Each case plugs in a camera with a single mode. With 0 for all three values it offers whatever
// is asked, so the request of 640x480 at 20 shows.
TEST_P(CaptureModeTest, AsksForVgaAtTwentyAndTakesWhatTheCameraHas) {
    const ModeCase& c = GetParam();
    TestCameraSetup setup;
    setup.width = c.width;
    setup.height = c.height;
    setup.fps = c.fps;
    ASSERT_EQ(StartAndWait(PlugTestCamera(setup)), CaptureError::None);
    ASSERT_TRUE(WaitFrames(3));
    const auto events = log.Copy();
    EXPECT_EQ(events.back().width, c.expectedWidth);
    EXPECT_EQ(events.back().height, c.expectedHeight);
    // Uses frames 1 and 2 rather than 0 and 1 for the interval.
    EXPECT_NEAR(events[2].sampleTimeSec - events[1].sampleTimeSec, c.expectedFrameSec, 0.001);
    EXPECT_EQ(session.CurrentFrame().size(), QSize(c.expectedWidth, c.expectedHeight));
}

// AnyMode gives 640x480 at 0.05 s, SmallAndSlow 320x240 at 1/15 s (about 0.0667), and Wide
// 1280x720 at 0.1 s.
INSTANTIATE_TEST_SUITE_P(
    Modes, CaptureModeTest,
    ::testing::Values(ModeCase{"AnyMode", 0, 0, 0, 640, 480, 0.05},
                      ModeCase{"SmallAndSlow", 320, 240, 15, 320, 240, 1.0 / 15},
                      ModeCase{"Wide", 1280, 720, 10, 1280, 720, 0.1}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(CaptureSessionTest, SnapshotIsTheProcessedFrameDeliveredNextAndComesOnce) {
    PhotoReceiver receiver;
    session.SetNotifyWindow(&receiver);
    // With grayscale on, both the screen and the photo must be grey, which shows that the photo
    // went through the processing.
    session.SetGrayscale(true);
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), CaptureError::None);
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_TRUE(IsGray(session.CurrentFrame())) << "the screen shows the processed frame";

    // From here the log keeps each frame's picture, so the photo can be matched to a frame.
    log.keepPictures = true;
    // Every frame up to here had left the frame callback before the request.
    const int delivered = log.Count();
    session.RequestSnapshot();
    // Taken after the request, so a frame whose handler entry is at or before this instant may
    // have begun before the request.
    const auto requested = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return !receiver.photos.isEmpty(); }, kCameraTimeoutMs));
    ASSERT_TRUE(WaitFrames(delivered + 3));
    log.keepPictures = false;
    // Another 200 ms, so a second photo from the same request would have time to arrive.
    WaitFor([] { return false; }, 200);
    ASSERT_EQ(receiver.photos.size(), 1) << "one request, one photo";

    const QImage photo = receiver.photos.front();
    EXPECT_EQ(photo.size(), QSize(640, 480));
    EXPECT_EQ(photo.format(), QImage::Format_ARGB32);
    // Alpha 255: the photo is opaque even though its format has an alpha channel.
    EXPECT_EQ(qAlpha(photo.pixel(0, 0)), 255);
    EXPECT_TRUE(IsGray(photo));
    // A frame that was already in the callback when the request came may miss it; the first
    // one to enter after it cannot. The sliding bars make every frame differ from the one
    // before, so the photo names its frame.
    const auto events = log.Copy();
    // Finds the first frame that entered the callback after the request, stopping at the
    // second-to-last frame. For example, with delivered = 5, if frames 5 and 6 entered before the
    // request and 7 after, firstAfter is 7.
    int firstAfter = delivered;
    while (firstAfter + 1 < static_cast<int>(events.size()) &&
           events[firstAfter].handlerEntry <= requested) {
        ++firstAfter;
    }
    int taken = -1;
    // Searches one frame on each side beyond the allowed window, so that a photo from outside it
    // is still found and the checks below can report it. The last match wins.
    for (int i = delivered - 1; i <= firstAfter + 1; ++i) {
        if (SamePicture(photo, log.PictureAt(i))) {
            taken = i;
        }
    }
    EXPECT_GE(taken, delivered) << "the photo is a frame delivered before the request";
    EXPECT_LE(taken, firstAfter) << "the photo is a later frame than the first after the request";
    // Neighbouring frames must differ, or a match would not single out one frame.
    EXPECT_FALSE(SamePicture(log.PictureAt(delivered), log.PictureAt(delivered + 1)));
}

TEST_F(CaptureSessionTest, MirrorFlipsTheDeliveredFramesAndOutlivesARestart) {
    TestCameraSetup setup;
    // A still camera keeps the bars in place, so SideOf gives the same answer for every frame.
    setup.still = true;
    const QString camera = PlugTestCamera(setup);
    ASSERT_EQ(StartAndWait(camera), CaptureError::None);
    EXPECT_EQ(SideOf(FrameFromNowOn()), Side::AsDelivered);

    session.SetMirror(true);
    EXPECT_EQ(SideOf(FrameFromNowOn()), Side::Mirrored);

    session.StopCapture();
    ASSERT_EQ(StartAndWait(camera), CaptureError::None);
    // The mirror setting belongs to the session, not to the pipeline, so the new start keeps it.
    EXPECT_EQ(SideOf(FrameFromNowOn()), Side::Mirrored) << "the choice survives a restart";

    session.SetMirror(false);
    EXPECT_EQ(SideOf(FrameFromNowOn()), Side::AsDelivered);
}

TEST_F(CaptureSessionTest, StartStopStartAndStoppingTwiceIsHarmless) {
    // Stopping before any start must leave the state at Stopped and not fail.
    session.StopCapture();  // nothing built yet
    EXPECT_EQ(session.State(), CaptureState::Stopped);

    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), CaptureError::None);
    ASSERT_TRUE(WaitFrames(2));
    session.StopCapture();
    session.StopCapture();
    EXPECT_EQ(session.State(), CaptureState::Stopped);
    // The frame is cleared by the stop, even though a frame already in progress came back
    // afterwards.
    EXPECT_TRUE(session.CurrentFrame().isNull()) << "a frame under way came back after the stop";
    const int afterStop = log.Count();
    // The predicate is never true, so this waits the full 200 ms for any late frame.
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(log.Count(), afterStop) << "frames went on after the stop";
    EXPECT_TRUE(session.CurrentFrame().isNull());

    // The same camera again at once: the old pipeline must have let go of it.
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), CaptureError::None);
    EXPECT_TRUE(WaitFrames(afterStop + 2));
    // Two starts, two results; the stops add none.
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(CaptureSessionTest, PauseHoldsTheFramesAndRunResumesThem) {
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), CaptureError::None);
    ASSERT_TRUE(WaitFrames(2));
    // Pausing changes the state at once. Frames already in progress may still arrive, so the count
    // is taken only after 150 ms.
    session.SetRunning(false);
    EXPECT_EQ(session.State(), CaptureState::Paused);
    WaitFor([] { return false; }, 150);
    const int paused = log.Count();
    WaitFor([] { return false; }, 250);
    // No frame arrived during the 250 ms after the count.
    EXPECT_EQ(log.Count(), paused);
    EXPECT_FALSE(session.CurrentFrame().isNull()) << "the last frame stays while paused";

    session.SetRunning(true);
    EXPECT_EQ(session.State(), CaptureState::Running);
    EXPECT_TRUE(WaitFrames(paused + 3));
}

// A fault to give the test camera and the error its start must report.
struct FailureCase {
    const char* name;
    TestCameraFault fault;
    CaptureError error;
};

class CaptureFailureTest : public CaptureSessionTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CaptureFailureTest, ReleasesTheCameraAndReportsTheFailureOnce) {
    const FailureCase& c = GetParam();
    // A 400 ms timeout makes the Hangs case end as OpenTimeout well within kCameraTimeoutMs.
    session.SetOpenTimeoutMs(400);
    TestCameraSetup setup;
    setup.fault = c.fault;
    session.SetDeviceName(PlugTestCamera(setup));
    ASSERT_EQ(session.StartCapture(), CaptureError::None);
    // Opening runs elsewhere: even a camera that hangs does not hold up the caller.
    EXPECT_EQ(session.State(), CaptureState::Starting);
    // The failure comes through captureStarted, not through StartCapture's return value.
    ASSERT_TRUE(WaitFor([&] { return !outcomes.empty(); }, kCameraTimeoutMs));
    EXPECT_EQ(outcomes.front(), c.error);
    EXPECT_EQ(session.State(), CaptureState::Stopped);
    EXPECT_FALSE(session.CameraAvailable());
    // Exactly one availability change, to false.
    EXPECT_EQ(availability, std::vector<bool>{false});
    EXPECT_EQ(log.Count(), 0);
    EXPECT_TRUE(services.fake.dialogs->messageBoxes.isEmpty()) << "the session shows nothing";

    // Nothing more follows, and a good camera opens afterwards.
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), CaptureError::None);
    // Exactly two results: the failure and this success. Nothing more came from the failed start.
    EXPECT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(session.CameraAvailable());
}

// InUse gives CannotOpen, Hangs gives OpenTimeout, NoTrueColour gives NoTrueColour.
INSTANTIATE_TEST_SUITE_P(
    Faults, CaptureFailureTest,
    ::testing::Values(FailureCase{"InUse", TestCameraFault::CannotOpen, CaptureError::CannotOpen},
                      FailureCase{"Hangs", TestCameraFault::Hangs, CaptureError::OpenTimeout},
                      FailureCase{"NoTrueColour", TestCameraFault::NoTrueColour,
                                  CaptureError::NoTrueColour}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(CaptureSessionTest, StoppingAStartUnderWayReportsNothing) {
    TestCameraSetup setup;
    setup.fault = TestCameraFault::Hangs;
    session.SetDeviceName(PlugTestCamera(setup));
    ASSERT_EQ(session.StartCapture(), CaptureError::None);
    EXPECT_EQ(session.State(), CaptureState::Starting);
    // A stop while Starting goes to Stopped at once, without waiting for the hanging open.
    session.StopCapture();
    EXPECT_EQ(session.State(), CaptureState::Stopped);
    // The hanging open is let go, and the 300 ms wait then gives any late result time to show up.
    ReleaseHangingTestCameras();
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(session.CameraAvailable()) << "a stop decides nothing about the camera";
}

// The availability the rest of the program asks for: a query, and a signal on every change.
TEST_F(CaptureSessionTest, TellsWhetherACameraIsAvailable) {
    EXPECT_TRUE(session.CameraAvailable()) << "nothing says 'no camera' before a start settled";

    session.SetDeviceName(QStringLiteral("test:404"));
    // An id with no camera fails inside StartCapture itself. The state stays Stopped, and
    // availability drops without a captureStarted signal.
    EXPECT_EQ(session.StartCapture(), CaptureError::NoDevice);
    EXPECT_EQ(session.State(), CaptureState::Stopped);
    EXPECT_FALSE(session.CameraAvailable());
    EXPECT_TRUE(outcomes.empty()) << "a failure known at once is only returned";

    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), CaptureError::None);
    EXPECT_TRUE(session.CameraAvailable());
    session.StopCapture();
    EXPECT_TRUE(session.CameraAvailable()) << "a stop is not a loss";
    // False from the failed start, then true from the good one; the stop added nothing.
    EXPECT_EQ(availability, (std::vector<bool>{false, true}));

    // Removal: another camera changes nothing; the one in use (any letter case) stops.
    ASSERT_EQ(StartAndWait(DefaultTestCameraId()), CaptureError::None);
    // DeviceRemoved returns whether the id was the camera in use, compared without regard to
    // letter case, and only that camera stops the session.
    EXPECT_FALSE(session.DeviceRemoved(QStringLiteral("test:77")));
    EXPECT_EQ(session.State(), CaptureState::Running);
    EXPECT_TRUE(session.DeviceRemoved(DefaultTestCameraId().toUpper()));
    EXPECT_EQ(session.State(), CaptureState::Stopped);
    EXPECT_FALSE(session.CameraAvailable());
    EXPECT_EQ(availability, (std::vector<bool>{false, true, false}));

    // A camera that stops by itself is lost.
    int lost = 0;
    // Every loss must carry the Lost error.
    QObject::connect(&session, &CaptureSession::captureLost, &session, [&lost](CaptureError e) {
        EXPECT_EQ(e, CaptureError::Lost);
        ++lost;
    });
    TestCameraSetup dies;
    dies.fault = TestCameraFault::Stops;
    ASSERT_EQ(StartAndWait(PlugTestCamera(dies)), CaptureError::None);
    ASSERT_TRUE(WaitFor([&] { return lost == 1; }, kCameraTimeoutMs));
    EXPECT_EQ(session.State(), CaptureState::Stopped);
    EXPECT_TRUE(session.CurrentFrame().isNull());
    // The dying camera's start sets availability true again, and its loss sets it false, which
    // makes five changes in all.
    EXPECT_EQ(availability, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(CaptureSessionTest, RemovingTheCameraBeingOpenedAbortsItsStart) {
    TestCameraSetup setup;
    setup.fault = TestCameraFault::Hangs;
    const QString hanging = PlugTestCamera(setup);
    session.SetDeviceName(hanging);
    ASSERT_EQ(session.StartCapture(), CaptureError::None);
    // outcomes is read with no wait, so the Aborted result arrives before DeviceRemoved returns.
    EXPECT_TRUE(session.DeviceRemoved(hanging));
    EXPECT_EQ(outcomes, std::vector<CaptureError>{CaptureError::Aborted});
    EXPECT_EQ(session.State(), CaptureState::Stopped);
    EXPECT_FALSE(session.CameraAvailable());
}

TEST_F(CaptureSessionTest, AnEmptyNameOpensTheFirstCameraAndBecomesItsId) {
    PlugTestCamera();
    // An empty name opens the first camera, and DeviceName then reports that camera's id.
    ASSERT_EQ(StartAndWait(QString()), CaptureError::None);
    EXPECT_EQ(session.DeviceName(), DefaultTestCameraId());
}

}  // namespace
