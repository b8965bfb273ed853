// SPDX-License-Identifier: GPL-3.0-or-later
#include <linux/videodev2.h>

#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include "CaptureTestSupport.h"
#include "capture/CaptureSession.h"
#include "platform/TestCameras.h"
#include "platform/V4l2Controls.h"

namespace {

// Each test opens the default test camera through one CaptureSession on the fake video service,
// and keeps the last result of its captureStarted signal in outcome.
class CameraControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every test needs the device list first, so a failed wait stops the test before the
        // session is used.
        ASSERT_TRUE(services.WaitListed());
        // captureStarted carries the result of a start. Until it fires, outcome keeps its initial
        // Aborted, which Start reads as "no answer yet".
        QObject::connect(&session, &CaptureSession::captureStarted, &session,
                         [this](CaptureError result) { outcome = result; });
    }
    bool Start() {
        // Start is true only if StartCapture returns None at once, captureStarted then arrives
        // within kCameraTimeoutMs, and its result is None; any of the three failing gives false.
        session.SetDeviceName(DefaultTestCameraId());
        return session.StartCapture() == CaptureError::None &&
               WaitFor([&] { return outcome != CaptureError::Aborted; }, kCameraTimeoutMs) &&
               outcome == CaptureError::None;
    }
    // Mean brightness of the frame shown now, 0..255.
    double MeanLevel() {
        // MeanLevel samples every eighth pixel in both directions. For 640x480 that is 60 rows by
        // 80 columns, so 4800 samples, which equals the divisor below.
        const QImage frame = session.CurrentFrame();
        double sum = 0;
        for (int y = 0; y < frame.height(); y += 8) {
            for (int x = 0; x < frame.width(); x += 8) {
                sum += qGray(frame.pixel(x, y));
            }
        }
        return sum / ((frame.height() / 8) * (frame.width() / 8));
    }

    CaptureServices services;
    // Declared after services, so it is built after the fake video service it is given and
    // destroyed before it.
    CaptureSession session{services.fake.services.video.get()};
    // Aborted stands for "not heard yet". A later start leaves it as it was, so the wait in Start
    // does not end on a stale result.
    CaptureError outcome = CaptureError::Aborted;
};

// One row of the table: the error both the range and the value queries must give and, when that
// error is None, the range and default the property must report.
struct RangeCase {
    int property;
    CaptureError error;
    int minimum, maximum, defaultValue;
};

TEST_F(CameraControlsTest, TestCameraOffersBrightnessContrastSaturationButNoSharpness) {
    ASSERT_TRUE(Start());
    // Three properties are adjustable: one from -100 to 100 with default 0, two from 0 to 200 with
    // default 100. Every other number, including -1, must be Unsupported.
    const RangeCase cases[] = {
        {0, CaptureError::None, -100, 100, 0},    {1, CaptureError::None, 0, 200, 100},
        {3, CaptureError::None, 0, 200, 100},     {4, CaptureError::Unsupported, 0, 0, 0},
        {2, CaptureError::Unsupported, 0, 0, 0},  {9, CaptureError::Unsupported, 0, 0, 0},
        {-1, CaptureError::Unsupported, 0, 0, 0},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.property);
        const CaptureResult<CameraPropertyRange> range = session.GetPropertyRange(c.property);
        const CaptureResult<int> value = session.GetProperty(c.property);
        // ASSERT rather than EXPECT, so a wrong error ends the test before range.value is read.
        ASSERT_EQ(range.error, c.error);
        EXPECT_EQ(value.error, c.error);
        if (range.Ok()) {
            EXPECT_EQ(range.value.minimum, c.minimum);
            EXPECT_EQ(range.value.maximum, c.maximum);
            EXPECT_EQ(range.value.defaultValue, c.defaultValue);
            EXPECT_EQ(value.value, c.defaultValue) << "a fresh camera sits at its defaults";
        }
    }
    // Setting an unsupported property is refused with the same error that the two queries give.
    EXPECT_EQ(session.SetProperty(4, 5), CaptureError::Unsupported);
}

TEST_F(CameraControlsTest, SettingBrightnessChangesThePictureAndOutOfRangeIsRefused) {
    ASSERT_TRUE(Start());
    // MeanLevel needs a real frame, so the test first waits for the camera to show one.
    ASSERT_TRUE(WaitFor([&] { return !session.CurrentFrame().isNull(); }, kCameraTimeoutMs));
    const double before = MeanLevel();
    ASSERT_EQ(session.SetProperty(0, 60), CaptureError::None);
    EXPECT_EQ(session.GetProperty(0).value, 60);
    // Raising property 0 from its default 0 to 60 must lift the mean of a later frame by more than
    // 40 on the 0..255 scale. The wait uses WaitFor's default timeout.
    EXPECT_TRUE(WaitFor([&] { return MeanLevel() > before + 40; }));

    // 101 is one past the maximum 100 of property 0, and -1 is below the minimum 0 of property 1.
    // Both are refused, and the value set earlier stays at 60.
    EXPECT_EQ(session.SetProperty(0, 101), CaptureError::Unsupported);
    EXPECT_EQ(session.SetProperty(1, -1), CaptureError::Unsupported);
    EXPECT_EQ(session.GetProperty(0).value, 60);
}

// No camera runs while it is opening or after a stop: every call says "not now" rather than
// "not supported", so nobody tells the user the camera cannot do it.
TEST_F(CameraControlsTest, EveryCallIsNotRunningWithoutARunningCamera) {
    // Checks all three calls at each stage, and SCOPED_TRACE names the stage in any failure
    // message.
    const auto expectNotRunning = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(session.GetPropertyRange(0).error, CaptureError::NotRunning);
        EXPECT_EQ(session.GetProperty(0).error, CaptureError::NotRunning);
        EXPECT_EQ(session.SetProperty(0, 0), CaptureError::NotRunning);
    };
    expectNotRunning("before any start");
    session.SetDeviceName(DefaultTestCameraId());
    ASSERT_EQ(session.StartCapture(), CaptureError::None);
    // StartCapture has only begun opening, and captureStarted has not fired yet, so the camera
    // does not count as running.
    expectNotRunning("while opening");
    ASSERT_TRUE(WaitFor([&] { return outcome == CaptureError::None; }, kCameraTimeoutMs));
    EXPECT_EQ(session.SetProperty(0, 10), CaptureError::None);
    session.SetRunning(false);
    // A paused session still has its camera open, so SetProperty still succeeds.
    EXPECT_EQ(session.SetProperty(0, 20), CaptureError::None) << "a paused camera still adjusts";
    session.StopCapture();
    expectNotRunning("after a stop");
}

// A driver as V4L2 describes it: brightness adjustable, contrast adjustable but the first query
// interrupted, saturation disabled, sharpness a menu, no hue.
class ScriptedDriver {
  public:
    // Control descriptions keyed by V4L2 control id, returned as they are by VIDIOC_QUERYCTRL. An
    // id that is not here gets EINVAL.
    std::map<unsigned, v4l2_queryctrl> controls;
    // Current values by id. G_CTRL for an id never set reads 0, because map operator[] inserts a
    // zero.
    std::map<unsigned, int> values;
    // When set, the next call of any kind fails with EINTR and the flag clears, so exactly one
    // call is interrupted.
    bool interruptNext = false;
    // Counts every call, interrupted ones included.
    int calls = 0;

    ScriptedDriver() {
        Add(V4L2_CID_BRIGHTNESS, V4L2_CTRL_TYPE_INTEGER, -64, 64, 0, 0);
        Add(V4L2_CID_CONTRAST, V4L2_CTRL_TYPE_INTEGER, 0, 95, 32, 0);
        Add(V4L2_CID_SATURATION, V4L2_CTRL_TYPE_INTEGER, 0, 100, 50, V4L2_CTRL_FLAG_DISABLED);
        Add(V4L2_CID_SHARPNESS, V4L2_CTRL_TYPE_MENU, 0, 3, 1, 0);
        // Brightness starts at 7 and not at its default 0, so a Get that returned the default
        // would be caught.
        values[V4L2_CID_BRIGHTNESS] = 7;
    }

    // Takes the place of ioctl: it answers QUERYCTRL, G_CTRL and S_CTRL, and returns 0 on success
    // or -1 with errno set.
    int operator()(int, unsigned long request, void* argument) {
        ++calls;
        if (interruptNext) {
            interruptNext = false;
            errno = EINTR;
            return -1;
        }
        if (request == VIDIOC_QUERYCTRL) {
            auto* query = static_cast<v4l2_queryctrl*>(argument);
            const auto found = controls.find(query->id);
            if (found == controls.end()) {
                errno = EINVAL;
                return -1;
            }
            *query = found->second;
            return 0;
        }
        // Every request apart from QUERYCTRL is taken to carry a v4l2_control.
        auto* control = static_cast<v4l2_control*>(argument);
        if (request == VIDIOC_G_CTRL) {
            control->value = values[control->id];
            return 0;
        }
        if (request == VIDIOC_S_CTRL) {
            // at() throws for an id without a description. A value outside [minimum, maximum]
            // fails with ERANGE and leaves the stored value as it was.
            const v4l2_queryctrl& query = controls.at(control->id);
            if (control->value < query.minimum || control->value > query.maximum) {
                errno = ERANGE;
                return -1;
            }
            values[control->id] = control->value;
            return 0;
        }
        // Any other request gets ENOTTY, the error ioctl gives for a request the device does not
        // know.
        errno = ENOTTY;
        return -1;
    }

  private:
    void Add(unsigned id, v4l2_ctrl_type type, int minimum, int maximum, int defaultValue,
             unsigned flags) {
        // Value-initialised, so the name, the reserved fields and any other field not set below
        // are zero.
        v4l2_queryctrl query{};
        query.id = id;
        query.type = type;
        query.minimum = minimum;
        query.maximum = maximum;
        query.step = 1;
        query.default_value = defaultValue;
        query.flags = flags;
        controls[id] = query;
    }
};

TEST(V4l2ControlsTest, MapsPropertiesToTheDriversIntegerControls) {
    ScriptedDriver driver;
    // The fd is -1 because every call goes to the scripted driver. The lambda forwards to it by
    // reference, so the test can still read and change the driver's state.
    V4l2Controls controls(-1, [&driver](int fd, unsigned long request, void* argument) {
        return driver(fd, request, argument);
    });
    CameraPropertyRange range;
    ASSERT_TRUE(controls.GetRange(kCameraBrightness, &range));
    EXPECT_EQ(range.minimum, -64);
    EXPECT_EQ(range.maximum, 64);
    EXPECT_EQ(range.defaultValue, 0);
    int value = 0;
    ASSERT_TRUE(controls.Get(kCameraBrightness, &value));
    EXPECT_EQ(value, 7);
    ASSERT_TRUE(controls.Set(kCameraBrightness, -20));
    EXPECT_EQ(driver.values[V4L2_CID_BRIGHTNESS], -20);
    // 65 is one past brightness's maximum 64. The driver answers ERANGE, and Set returns false.
    EXPECT_FALSE(controls.Set(kCameraBrightness, 65)) << "the driver's refusal comes through";

    // An interrupted call is made again.
    driver.interruptNext = true;
    // The first QUERYCTRL fails with EINTR, yet GetRange still returns contrast's 0..95 with
    // default 32, so the query was sent again.
    ASSERT_TRUE(controls.GetRange(kCameraContrast, &range));
    EXPECT_EQ(range.maximum, 95);
    EXPECT_EQ(range.defaultValue, 32);

    // Disabled, a menu, absent, or no such property: not adjustable.
    for (int property : {int(kCameraSaturation), int(kCameraSharpness), int(kCameraHue), 7}) {
        // Saturation is disabled, sharpness is a menu, hue has no description, and the loop treats
        // 7 as no property at all. Each of them must fail all three calls.
        SCOPED_TRACE(property);
        EXPECT_FALSE(controls.GetRange(property, &range));
        EXPECT_FALSE(controls.Get(property, &value));
        EXPECT_FALSE(controls.Set(property, 1));
    }
    // Opening a device path that does not exist gives no controls object.
    EXPECT_EQ(V4l2Controls::Open("/nonexistent/video0"), nullptr);
}

}  // namespace
