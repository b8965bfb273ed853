// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "CaptureTestSupport.h"
#include "base/Settings.h"
#include "capture/CameraStarter.h"
#include "capture/CaptureSession.h"
#include "platform/DeviceChangeEvent.h"
#include "platform/GstVideoDevices.h"
#include "platform/TestCameras.h"

namespace {

// Hands device notifications to the starter, as the main window does.
class DeviceChangeForwarder : public QObject {
  public:
    // Holds a reference, so the starter must outlive the forwarder. The fixture declares it after
    // the starter for that reason.
    explicit DeviceChangeForwarder(CameraStarter& starter) : starter_(starter) {}

  protected:
    // A DeviceChangeEvent with WM_DEVICE_ARRIVED goes to OnDeviceArrived, and any other message
    // goes to OnDeviceRemoved. Both are marked handled, and every other event goes to QObject's
    // own handling.
    bool event(QEvent* event) override {
        if (auto* change = dynamic_cast<DeviceChangeEvent*>(event)) {
            if (change->message() == WM_DEVICE_ARRIVED) {
                starter_.OnDeviceArrived(change->deviceId());
            } else {
                starter_.OnDeviceRemoved(change->deviceId());
            }
            return true;
        }
        return QObject::event(event);
    }

  private:
    CameraStarter& starter_;
};

// Builds the services, then the session, the starter and the forwarder in member order, each from
// the ones before it. It counts the starter's steps and slider refreshes and records each failure
// it reports.
class CameraStarterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A one-second open timeout for the session, so a camera that never opens fails within the
        // tests' waits.
        session.SetOpenTimeoutMs(1000);
        starter.SetStepHandler([this](const CameraStarter::Step& step) {
            ++steps;
            // Counts every step, and separately the steps that ask for the sliders to be
            // refreshed, which the tests use to count starts.
            sliderRefreshes += step.refreshSliders ? 1 : 0;
        });
        // Records the error, whether the starter was still busy, and how many steps had come
        // before, so tests can check that a failure is told while its start is still pending.
        starter.SetFailureHandler([this](CaptureError error) {
            // The step of this start waits for the person to answer.
            failures.push_back({error, starter.Busy(), steps});
        });
        // Device notifications reach the starter only through the forwarder, the way the main
        // window passes them on.
        services.devices->Watch(&forwarder);
    }

    // Starts up and waits until the starter is done.
    void StartUp() {
        starter.StartUp();
        // An ASSERT inside a void helper ends only the helper: the calling test records the
        // failure and goes on.
        ASSERT_TRUE(WaitFor([&] { return !starter.Busy(); }, kCameraTimeoutMs));
    }
    bool Running() const { return session.State() == CaptureState::Running; }
    bool WaitRunning() {
        // Running alone is not enough, because the starter may still be settling a start, so this
        // also waits for it to be idle.
        return WaitFor([&] { return Running() && !starter.Busy(); }, kCameraTimeoutMs);
    }
    // Lets posted notifications and any start they cause settle.
    void Settle() {
        // The predicate is never true, so this always waits the full 150 ms for posted events. The
        // second wait then lets any start they began finish.
        WaitFor([] { return false; }, 150);
        WaitFor([&] { return !starter.Busy(); }, kCameraTimeoutMs);
    }

    // Error, busy flag and earlier step count, as taken by the failure handler.
    struct Failure {
        CaptureError error;
        bool busy;
        int stepsBefore;
    };

    CaptureServices services;
    CaptureSession session{services.devices};
    CameraStarter starter{session, services.devices};
    DeviceChangeForwarder forwarder{starter};
    int steps = 0;
    int sliderRefreshes = 0;
    std::vector<Failure> failures;
};

TEST_F(CameraStarterTest, StartUpOpensTheConfiguredCameraOnceDevicesAreListed) {
    const QString second = PlugTestCamera();
    // Stores the second camera's id in the settings that StartUp reads.
    SetDeviceName(second);
    StartUp();
    EXPECT_TRUE(session.CameraAvailable());
    EXPECT_TRUE(Running());
    EXPECT_EQ(session.DeviceName(), second);
    EXPECT_EQ(GetDeviceName(), second);
    // One start, and so one slider refresh.
    EXPECT_EQ(sliderRefreshes, 1);
}

TEST_F(CameraStarterTest, StoredIdDifferingOnlyInCaseStillMatches) {
    const QString second = PlugTestCamera();
    // The stored id is upper-cased. The session must still pick this camera, and not fall back to
    // the first one.
    SetDeviceName(second.toUpper());
    StartUp();
    EXPECT_TRUE(session.CameraAvailable());
    ASSERT_TRUE(WaitRunning());
    EXPECT_EQ(session.DeviceName().toLower(), second) << "the second camera, not the first";
}

struct RetryCase {
    const char* name;
    TestCameraFault storedFault;  // None: the stored camera is not plugged in at all
    // Errors the failure handler must receive, in order. An unplugged stored camera gives none.
    std::vector<CaptureError> failures;
};

class StartUpRetryTest : public CameraStarterTest,
                         public ::testing::WithParamInterface<RetryCase> {};

TEST_P(StartUpRetryTest, StoredCameraFailsSoItIsClearedAndTheFirstOneOpenedAndStored) {
    const RetryCase& c = GetParam();
    // An id that no test camera has, used when the case plugs nothing in.
    QString stored = QStringLiteral("test:404");
    if (c.storedFault != TestCameraFault::None) {
        TestCameraSetup setup;
        setup.fault = c.storedFault;
        stored = PlugTestCamera(setup);
    }
    SetDeviceName(stored);
    StartUp();
    ASSERT_TRUE(WaitRunning());
    EXPECT_TRUE(session.CameraAvailable());
    EXPECT_EQ(session.DeviceName(), DefaultTestCameraId());
    EXPECT_EQ(GetDeviceName(), DefaultTestCameraId());
    std::vector<CaptureError> reported;
    // Every failure must be reported while the starter is still busy and before any step, so the
    // step of a start that failed follows its message.
    for (const Failure& failure : failures) {
        reported.push_back(failure.error);
        EXPECT_TRUE(failure.busy) << "a device change waits while the person reads";
        EXPECT_EQ(failure.stepsBefore, 0) << "the failure is told before its step";
    }
    EXPECT_EQ(reported, c.failures);
    // The failed or missing first start and the fallback to the first camera each refresh the
    // sliders once.
    EXPECT_EQ(sliderRefreshes, 2) << "both starts refresh the sliders";
}

// Unplugged reports nothing; InUse and NoTrueColour each report their own error. In every case the
// first camera ends up running and stored.
INSTANTIATE_TEST_SUITE_P(
    Stored, StartUpRetryTest,
    ::testing::Values(
        RetryCase{"Unplugged", TestCameraFault::None, {}},
        RetryCase{"InUse", TestCameraFault::CannotOpen, {CaptureError::CannotOpen}},
        RetryCase{"NoTrueColour", TestCameraFault::NoTrueColour, {CaptureError::NoTrueColour}}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return info.param.name; });

TEST_F(CameraStarterTest, NoCameraAtAllThenOnePluggedInStartsIt) {
    // The list must be in place before the default camera is unplugged; Settle lets that removal
    // pass through the starter before start-up.
    ASSERT_TRUE(services.WaitListed());
    ASSERT_TRUE(UnplugTestCamera(DefaultTestCameraId()));
    Settle();
    SetDeviceName(QStringLiteral("test:404"));
    StartUp();
    EXPECT_FALSE(session.CameraAvailable());
    EXPECT_EQ(session.State(), CaptureState::Stopped);
    // With no camera present the fallback finds nothing, so the stored name is cleared to empty.
    EXPECT_EQ(GetDeviceName(), QString()) << "the retry cleared the absent camera";
    EXPECT_TRUE(failures.empty()) << "no message for no camera";

    // The arrival of the only camera starts it with no call from the test, and its id becomes the
    // stored name.
    const QString plugged = PlugTestCamera();
    ASSERT_TRUE(WaitRunning());
    EXPECT_TRUE(session.CameraAvailable());
    EXPECT_EQ(session.DeviceName(), plugged);
    EXPECT_EQ(GetDeviceName(), plugged);
}

TEST_F(CameraStarterTest, PullingTheCameraInUseStopsItAndLeavesTheOtherClosed) {
    const QString second = PlugTestCamera();
    SetDeviceName(second);
    StartUp();
    ASSERT_TRUE(WaitRunning());
    // Steps counted after the start, so the removal's own steps can be told apart.
    const int stepsBefore = steps;

    ASSERT_TRUE(UnplugTestCamera(second));
    // The removal reaches the session through the forwarder; the wait holds until availability
    // drops.
    ASSERT_TRUE(WaitFor([&] { return !session.CameraAvailable(); }));
    Settle();
    EXPECT_EQ(session.State(), CaptureState::Stopped);
    EXPECT_TRUE(session.CurrentFrame().isNull());
    EXPECT_GT(steps, stepsBefore) << "the main window hears of it, to show the no-camera panel";
    EXPECT_TRUE(failures.empty());

    // Another camera arriving brings the preview back, with the first camera in the list.
    PlugTestCamera();
    // The arrival restarts the preview on the first camera in the list, and stores that id in
    // place of the one that was pulled.
    ASSERT_TRUE(WaitRunning());
    EXPECT_EQ(session.DeviceName(), DefaultTestCameraId());
    EXPECT_EQ(GetDeviceName(), DefaultTestCameraId());
}

// Plugging and unplugging a camera that is not in use must not restart the running one.
TEST_F(CameraStarterTest, ChangesOfOtherCamerasLeaveTheRunningOneAlone) {
    StartUp();
    ASSERT_TRUE(WaitRunning());
    const QString other = PlugTestCamera();
    Settle();
    ASSERT_TRUE(UnplugTestCamera(other));
    Settle();
    EXPECT_TRUE(session.CameraAvailable());
    EXPECT_TRUE(Running());
    EXPECT_EQ(session.DeviceName(), DefaultTestCameraId());
    EXPECT_EQ(sliderRefreshes, 1) << "nothing was restarted";
    // Three steps: one for the start and one for each of the two device changes.
    EXPECT_EQ(steps, 3) << "yet each change puts the shooting bar back to idle";
}

// A hanging camera keeps the start in Starting until it is pulled. The pull aborts that start, and
// the fallback opens the first camera.
TEST_F(CameraStarterTest, RemovalOfTheCameraBeingOpenedFailsThatStart) {
    TestCameraSetup setup;
    setup.fault = TestCameraFault::Hangs;
    const QString hanging = PlugTestCamera(setup);
    SetDeviceName(hanging);
    ASSERT_TRUE(services.WaitListed());
    starter.StartUp();
    ASSERT_TRUE(WaitFor([&] { return session.State() == CaptureState::Starting; }));
    ASSERT_TRUE(UnplugTestCamera(hanging));
    // The start-up goes on as after any failed first start: the first camera.
    ASSERT_TRUE(WaitRunning());
    EXPECT_EQ(session.DeviceName(), DefaultTestCameraId());
    ASSERT_EQ(failures.size(), 1u);
    // The single failure reported is Aborted, from the pulled camera.
    EXPECT_EQ(failures[0].error, CaptureError::Aborted);
}

// Restart reads the settings again, so the name stored after start-up is the one opened.
TEST_F(CameraStarterTest, RestartOpensTheCameraTheSettingsNowName) {
    StartUp();
    ASSERT_TRUE(WaitRunning());
    const QString second = PlugTestCamera();
    Settle();
    SetDeviceName(second);
    starter.Restart();
    ASSERT_TRUE(WaitFor([&] { return !starter.Busy(); }));
    ASSERT_TRUE(WaitRunning());
    EXPECT_EQ(session.DeviceName(), second);
    EXPECT_TRUE(session.CameraAvailable());
}

TEST_F(CameraStarterTest, ACameraThatStopsByItselfIsReleasedAndNoLongerAvailable) {
    // The stream ends before any removal is announced, as when a driver gives up.
    TestCameraSetup setup;
    // The Stops fault ends the stream on its own with no removal notice, so the session has to
    // notice the loss itself.
    setup.fault = TestCameraFault::Stops;
    SetDeviceName(PlugTestCamera(setup));
    int lost = 0;
    // Counts captureLost signals, so the test can wait for the single loss.
    QObject::connect(&session, &CaptureSession::captureLost, &session,
                     [&lost](CaptureError) { ++lost; });
    StartUp();
    EXPECT_TRUE(session.CameraAvailable());
    ASSERT_TRUE(WaitFor([&] { return lost == 1; }));
    EXPECT_FALSE(session.CameraAvailable());
    EXPECT_EQ(session.State(), CaptureState::Stopped);
    // One step for the start and one for the loss; a loss is not reported as a failure.
    EXPECT_EQ(steps, 2) << "the start, then the loss";
    EXPECT_TRUE(failures.empty());
}

}  // namespace
