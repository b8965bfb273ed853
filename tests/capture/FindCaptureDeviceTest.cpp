#include <gtest/gtest.h>

#include "capture/FindCaptureDevice.h"

namespace {

struct LookupCase {
    const char* name;
    QList<VideoDevice> devices;
    QString wanted;
    HRESULT result;
    QString foundId;
};

class FindCaptureDeviceTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FindCaptureDeviceTest, PicksTheWantedDeviceOrNone) {
    const LookupCase& c = GetParam();
    VideoDevice found{QStringLiteral("untouched"), {}};
    EXPECT_EQ(FindCaptureDevice(c.devices, c.wanted, &found), c.result);
    EXPECT_EQ(found.id, Succeeded(c.result) ? c.foundId : QStringLiteral("untouched"));
}

const QList<VideoDevice> kTwo = {{"v4l2:pci-0000:00:14.0-usb-0:1:1.0", "Front"},
                                 {"test:2", "Second"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCaptureDeviceTest,
    ::testing::Values(LookupCase{"ExactMatch", kTwo, "test:2", S_OK, "test:2"},
                      LookupCase{"CaseDiffers", kTwo, "V4L2:PCI-0000:00:14.0-USB-0:1:1.0", S_OK,
                                 "v4l2:pci-0000:00:14.0-usb-0:1:1.0"},
                      LookupCase{"AbsentIsNotReplaced", kTwo, "test:9", E_FAIL, {}},
                      LookupCase{"EmptyTakesFirst", kTwo, "", S_OK,
                                 "v4l2:pci-0000:00:14.0-usb-0:1:1.0"},
                      LookupCase{"NoDevicesEmptyWanted", {}, "", E_FAIL, {}},
                      LookupCase{"NoDevicesWanted", {}, "test:1", E_FAIL, {}},
                      LookupCase{"PrefixIsNoMatch", kTwo, "test:", E_FAIL, {}}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

}  // namespace
