#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

#include "capture/CameraAvailable.h"
#include "platform/Dialogs.h"
#include "support/FakeServices.h"
#include "ui/main/CameraSliders.h"

namespace {

// A camera whose driver offers some properties and may refuse to set them.
class FakeCamera : public CameraProperties {
  public:
    struct Property {
        long minimum, maximum, value, defaultValue;
    };
    std::map<long, Property> offered;
    bool setFails = false;
    std::map<long, long> set;

    HRESULT GetPropertyRange(long property, long* minimum, long* maximum,
                             long* defaultValue) override {
        const auto it = offered.find(property);
        if (it == offered.end()) {
            return E_FAIL;
        }
        *minimum = it->second.minimum;
        *maximum = it->second.maximum;
        if (defaultValue != nullptr) {
            *defaultValue = it->second.defaultValue;
        }
        return S_OK;
    }
    HRESULT GetProperty(long property, long* value) override {
        const auto it = offered.find(property);
        if (it == offered.end()) {
            return E_FAIL;
        }
        *value = it->second.value;
        return S_OK;
    }
    HRESULT SetProperty(long property, long value) override {
        if (setFails || !offered.count(property)) {
            return E_FAIL;
        }
        set[property] = value;
        offered[property].value = value;
        return S_OK;
    }
};

class CameraSlidersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WarnUnsupportedOnce = true;
        CameraAvailable = true;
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
    sliders.Refresh(true);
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

    sliders.Refresh(false);
    for (QSlider* slider : sliders_) {
        EXPECT_TRUE(slider->isEnabled());
        EXPECT_EQ(slider->maximum(), 0);
    }
}

TEST_F(CameraSlidersTest, ARefusedSettingIsReportedOnceForTheWholeRun) {
    CameraSliders sliders(sliders_, camera_, *fake_.dialogs, &owner_);
    sliders.Refresh(true);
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

TEST_F(CameraSlidersTest, MovesWithoutCameraDoNothing) {
    CameraSliders sliders(sliders_, camera_, *fake_.dialogs, &owner_);
    CameraAvailable = false;
    sliders.Refresh(false);
    sliders_[0]->setRange(0, 10);
    sliders_[0]->setValue(3);
    sliders.Reset(false);
    EXPECT_TRUE(camera_.set.empty());
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
}

TEST_F(CameraSlidersTest, ResetReturnsEveryOfferedPropertyToItsDefault) {
    CameraSliders sliders(sliders_, camera_, *fake_.dialogs, &owner_);
    sliders.Refresh(true);
    sliders.Reset(true);
    EXPECT_EQ(sliders_[0]->value(), 0);
    EXPECT_EQ(sliders_[1]->value(), 50);
    EXPECT_EQ(sliders_[2]->value(), 100);
    EXPECT_EQ(camera_.set, (std::map<long, long>{{0, 0}, {1, 50}, {3, 100}}));
}

}  // namespace
