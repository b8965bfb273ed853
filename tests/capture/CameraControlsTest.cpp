#include <linux/videodev2.h>

#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include "CaptureTestSupport.h"
#include "capture/CaptureWnd.h"
#include "platform/TestCameras.h"
#include "platform/V4l2Controls.h"

namespace {

class CameraControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(services.WaitListed());
        QObject::connect(&wnd, &CCaptureWnd::captureStarted, &wnd,
                         [this](HRESULT result) { outcome = result; });
    }
    bool Start() {
        wnd.SetDeviceName(DefaultTestCameraId());
        return wnd.StartCapture() == S_OK && WaitFor([&] { return outcome != E_ABORT; }) &&
               outcome == S_OK;
    }
    // Mean brightness of the frame shown now, 0..255.
    double MeanLevel() {
        const QImage frame = wnd.CurrentFrame();
        double sum = 0;
        for (int y = 0; y < frame.height(); y += 8) {
            for (int x = 0; x < frame.width(); x += 8) {
                sum += qGray(frame.pixel(x, y));
            }
        }
        return sum / ((frame.height() / 8) * (frame.width() / 8));
    }

    CaptureServices services;
    CCaptureWnd wnd{services.fake.services};
    HRESULT outcome = E_ABORT;
};

struct RangeCase {
    long property;
    HRESULT result;
    long minimum, maximum, defaultValue;
};

TEST_F(CameraControlsTest, TestCameraOffersBrightnessContrastSaturationButNoSharpness) {
    ASSERT_TRUE(Start());
    const RangeCase cases[] = {
        {0, S_OK, -100, 100, 0}, {1, S_OK, 0, 200, 100}, {3, S_OK, 0, 200, 100},
        {4, E_FAIL, 0, 0, 0},    {2, E_FAIL, 0, 0, 0},   {9, E_FAIL, 0, 0, 0},
        {-1, E_FAIL, 0, 0, 0},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.property);
        long minimum = 0;
        long maximum = 0;
        long defaultValue = 0;
        long value = -12345;
        ASSERT_EQ(wnd.GetPropertyRange(c.property, &minimum, &maximum, &defaultValue), c.result);
        EXPECT_EQ(wnd.GetProperty(c.property, &value), c.result);
        if (Succeeded(c.result)) {
            EXPECT_EQ(minimum, c.minimum);
            EXPECT_EQ(maximum, c.maximum);
            EXPECT_EQ(defaultValue, c.defaultValue);
            EXPECT_EQ(value, c.defaultValue) << "a fresh camera sits at its defaults";
        }
    }
    EXPECT_EQ(wnd.SetProperty(4, 5), E_FAIL);
    // The range without the optional default.
    long minimum = 0;
    long maximum = 0;
    EXPECT_EQ(wnd.GetPropertyRange(0, &minimum, &maximum), S_OK);
}

TEST_F(CameraControlsTest, SettingBrightnessChangesThePictureAndOutOfRangeFails) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([&] { return !wnd.CurrentFrame().isNull(); }));
    const double before = MeanLevel();
    ASSERT_EQ(wnd.SetProperty(0, 60), S_OK);
    long value = 0;
    ASSERT_EQ(wnd.GetProperty(0, &value), S_OK);
    EXPECT_EQ(value, 60);
    EXPECT_TRUE(WaitFor([&] { return MeanLevel() > before + 40; }));

    EXPECT_EQ(wnd.SetProperty(0, 101), E_FAIL);
    EXPECT_EQ(wnd.SetProperty(1, -1), E_FAIL);
    ASSERT_EQ(wnd.GetProperty(0, &value), S_OK);
    EXPECT_EQ(value, 60);
}

TEST_F(CameraControlsTest, EveryCallFailsWithoutARunningCamera) {
    long minimum = 0;
    long maximum = 0;
    long value = 0;
    EXPECT_EQ(wnd.GetPropertyRange(0, &minimum, &maximum), E_FAIL);
    EXPECT_EQ(wnd.GetProperty(0, &value), E_FAIL);
    EXPECT_EQ(wnd.SetProperty(0, 0), E_FAIL);
    ASSERT_TRUE(Start());
    wnd.StopCapture();
    EXPECT_EQ(wnd.GetPropertyRange(0, &minimum, &maximum), E_FAIL);
    EXPECT_EQ(wnd.SetProperty(0, 0), E_FAIL);
}

// A driver as V4L2 describes it: brightness adjustable, contrast adjustable but the first query
// interrupted, saturation disabled, sharpness a menu, no hue.
class ScriptedDriver {
  public:
    std::map<unsigned, v4l2_queryctrl> controls;
    std::map<unsigned, int> values;
    bool interruptNext = false;
    int calls = 0;

    ScriptedDriver() {
        Add(V4L2_CID_BRIGHTNESS, V4L2_CTRL_TYPE_INTEGER, -64, 64, 0, 0);
        Add(V4L2_CID_CONTRAST, V4L2_CTRL_TYPE_INTEGER, 0, 95, 32, 0);
        Add(V4L2_CID_SATURATION, V4L2_CTRL_TYPE_INTEGER, 0, 100, 50, V4L2_CTRL_FLAG_DISABLED);
        Add(V4L2_CID_SHARPNESS, V4L2_CTRL_TYPE_MENU, 0, 3, 1, 0);
        values[V4L2_CID_BRIGHTNESS] = 7;
    }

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
        auto* control = static_cast<v4l2_control*>(argument);
        if (request == VIDIOC_G_CTRL) {
            control->value = values[control->id];
            return 0;
        }
        if (request == VIDIOC_S_CTRL) {
            const v4l2_queryctrl& query = controls.at(control->id);
            if (control->value < query.minimum || control->value > query.maximum) {
                errno = ERANGE;
                return -1;
            }
            values[control->id] = control->value;
            return 0;
        }
        errno = ENOTTY;
        return -1;
    }

  private:
    void Add(unsigned id, v4l2_ctrl_type type, int minimum, int maximum, int defaultValue,
             unsigned flags) {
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
    EXPECT_FALSE(controls.Set(kCameraBrightness, 65)) << "the driver's refusal comes through";

    // An interrupted call is made again.
    driver.interruptNext = true;
    ASSERT_TRUE(controls.GetRange(kCameraContrast, &range));
    EXPECT_EQ(range.maximum, 95);
    EXPECT_EQ(range.defaultValue, 32);

    // Disabled, a menu, absent, or no such property: not adjustable.
    for (int property : {int(kCameraSaturation), int(kCameraSharpness), int(kCameraHue), 7}) {
        SCOPED_TRACE(property);
        EXPECT_FALSE(controls.GetRange(property, &range));
        EXPECT_FALSE(controls.Get(property, &value));
        EXPECT_FALSE(controls.Set(property, 1));
    }
    EXPECT_EQ(V4l2Controls::Open("/nonexistent/video0"), nullptr);
}

}  // namespace
