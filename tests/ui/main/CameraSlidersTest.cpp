// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

#include "capture/CameraProperties.h"
#include "platform/Dialogs.h"
#include "support/FakeServices.h"
#include "ui/main/CameraSliders.h"

namespace {

// A camera whose driver offers some properties and may refuse to set them; it may also be
// between two runs (opening), when it answers nothing yet.
class FakeCamera : public CameraProperties {
  public:
    struct Property {
        int minimum, maximum, value, defaultValue;
    };
    std::map<int, Property> offered;
    bool available = true;
    bool running = true;
    bool setFails = false;
    std::map<int, int> set;

    bool CameraAvailable() const override { return available; }
    CaptureResult<CameraPropertyRange> GetPropertyRange(int property) override {
        if (!running) {
            return {CaptureError::NotRunning};
        }
        const auto it = offered.find(property);
        if (it == offered.end()) {
            return {CaptureError::Unsupported};
        }
        return {CaptureError::None,
                {it->second.minimum, it->second.maximum, it->second.defaultValue}};
    }
    CaptureResult<int> GetProperty(int property) override {
        if (!running) {
            return {CaptureError::NotRunning};
        }
        const auto it = offered.find(property);
        if (it == offered.end()) {
            return {CaptureError::Unsupported};
        }
        return {CaptureError::None, it->second.value};
    }
    CaptureError SetProperty(int property, int value) override {
        if (!running) {
            return CaptureError::NotRunning;
        }
        if (setFails || !offered.count(property)) {
            return CaptureError::Unsupported;
        }
        set[property] = value;
        offered[property].value = value;
        return CaptureError::None;
    }
};

class CameraSlidersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WarnUnsupportedOnce = true;
        for (auto*& slider : sliders_) {
            slider = new QSlider(Qt::Horizontal, &owner_);
        }
        // Brightness, contrast and saturation; no sharpness.
        camera_.offered = {{0, {-64, 64, 10, 0}}, {1, {0, 100, 40, 50}}, {3, {0, 200, 90, 100}}};
    }

    QWidget owner_;
    std::array<QSlider*, 4> sliders_{};
    FakeCamera camera_;
    FakeServices fake_;
};

TEST_F(CameraSlidersTest, TakeTheCameraRangesAndDisableWhatItLacks) {
    CameraSliders sliders(sliders_, camera_, *fake_.dialogs, &owner_);
    sliders.Refresh();
    EXPECT_TRUE(sliders_[0]->isEnabled());
    EXPECT_EQ(sliders_[0]->minimum(), -64);
    EXPECT_EQ(sliders_[0]->maximum(), 64);
    EXPECT_EQ(sliders_[0]->value(), 10);
    EXPECT_EQ(sliders_[2]->value(), 90);
    EXPECT_FALSE(sliders_[3]->isEnabled());
    EXPECT_EQ(sliders_[3]->minimum(), 0);
    EXPECT_EQ(sliders_[3]->maximum(), 1);
    // Setting the sliders up is not a move: nothing was written to the camera.
    EXPECT_TRUE(camera_.set.empty());

    sliders_[1]->setValue(77);
    EXPECT_EQ(camera_.set[1], 77);

    camera_.available = false;
    sliders.Refresh();
    for (QSlider* slider : sliders_) {
        EXPECT_TRUE(slider->isEnabled());
        EXPECT_EQ(slider->maximum(), 0);
    }
}

TEST_F(CameraSlidersTest, ARefusedSettingIsReportedOnceForTheWholeRun) {
    CameraSliders sliders(sliders_, camera_, *fake_.dialogs, &owner_);
    sliders.Refresh();
    camera_.setFails = true;
    sliders_[0]->setValue(20);
    sliders_[1]->setValue(20);
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].text, QStringLiteral("您的摄像头不支持此参数调节！"));
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].caption, QStringLiteral("温馨提示"));
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].flags, unsigned(MB_ICONINFORMATION));

    // A second set of sliders in the same run stays silent too.
    CameraSliders again(sliders_, camera_, *fake_.dialogs, &owner_);
    sliders_[2]->setValue(5);
    EXPECT_EQ(fake_.dialogs->messageBoxes.size(), 1);
}

// While the camera restarts it is still available but answers nothing: a move then is no
// refusal. The slider keeps its place and the camera takes it once it runs again.
TEST_F(CameraSlidersTest, AMoveWhileTheCameraOpensWaitsForItWithoutAWarning) {
    CameraSliders sliders(sliders_, camera_, *fake_.dialogs, &owner_);
    sliders.Refresh();
    camera_.running = false;
    sliders_[0]->setValue(-30);
    sliders_[1]->setValue(100);
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
    EXPECT_TRUE(WarnUnsupportedOnce) << "the one warning of the run is not spent";
    EXPECT_EQ(sliders_[0]->value(), -30);
    EXPECT_TRUE(camera_.set.empty());

    // The camera that comes up has a narrower contrast range: the wish is kept within it.
    camera_.running = true;
    camera_.offered[1] = {0, 80, 50, 50};
    sliders.Refresh();
    EXPECT_EQ(camera_.set, (std::map<int, int>{{0, -30}, {1, 80}}));
    EXPECT_EQ(sliders_[0]->value(), -30);
    EXPECT_EQ(sliders_[1]->value(), 80);
    EXPECT_EQ(sliders_[2]->value(), 90) << "an untouched slider shows the camera's value";

    // Only once: the next start shows what the camera has.
    camera_.offered[0].value = 3;
    camera_.set.clear();
    sliders.Refresh();
    EXPECT_TRUE(camera_.set.empty());
    EXPECT_EQ(sliders_[0]->value(), 3);

    // A running camera that refuses is still reported.
    camera_.setFails = true;
    sliders_[2]->setValue(7);
    EXPECT_EQ(fake_.dialogs->messageBoxes.size(), 1);
}

TEST_F(CameraSlidersTest, AWaitingMoveIsDroppedWhenNoCameraComesUp) {
    CameraSliders sliders(sliders_, camera_, *fake_.dialogs, &owner_);
    sliders.Refresh();
    camera_.running = false;
    sliders_[0]->setValue(20);
    camera_.available = false;
    sliders.Refresh();
    camera_.available = true;
    camera_.running = true;
    sliders.Refresh();
    EXPECT_TRUE(camera_.set.empty());
    EXPECT_EQ(sliders_[0]->value(), 10);
}

TEST_F(CameraSlidersTest, MovesWithoutCameraDoNothing) {
    camera_.available = false;
    CameraSliders sliders(sliders_, camera_, *fake_.dialogs, &owner_);
    sliders.Refresh();
    sliders_[0]->setRange(0, 10);
    sliders_[0]->setValue(3);
    sliders.Reset();
    EXPECT_TRUE(camera_.set.empty());
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
}

TEST_F(CameraSlidersTest, ResetReturnsEveryOfferedPropertyToItsDefault) {
    CameraSliders sliders(sliders_, camera_, *fake_.dialogs, &owner_);
    sliders.Refresh();
    sliders.Reset();
    EXPECT_EQ(sliders_[0]->value(), 0);
    EXPECT_EQ(sliders_[1]->value(), 50);
    EXPECT_EQ(sliders_[2]->value(), 100);
    EXPECT_EQ(camera_.set, (std::map<int, int>{{0, 0}, {1, 50}, {3, 100}}));
}

}  // namespace
