// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "capture/FindCaptureDevice.h"

namespace {

// name becomes the test's suffix through the lambda given to INSTANTIATE_TEST_SUITE_P, so each
// must be a distinct identifier.
struct LookupCase {
    const char* name;
    QList<VideoDevice> devices;
    QString wanted;
    QString foundId;  // empty: none
};

class FindCaptureDeviceTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FindCaptureDeviceTest, PicksTheWantedDeviceOrNone) {
    const LookupCase& c = GetParam();
    const std::optional<VideoDevice> found = FindCaptureDevice(c.devices, c.wanted);
    // A missing result is turned into an empty QString so it can be compared with foundId.
    EXPECT_EQ(found ? found->id : QString(), c.foundId);
}

const QList<VideoDevice> kTwo = {{"v4l2:pci-0000:00:14.0-usb-0:1:1.0", "Front"},
                                 {"test:2", "Second"}};

// The cases show that matching ignores case, that a listed id is never swapped for another when
// the wanted one is absent, that an empty wanted id takes the first device, that an empty list
// yields nothing, and that a prefix of an id does not match.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindCaptureDeviceTest,
    ::testing::Values(LookupCase{"ExactMatch", kTwo, "test:2", "test:2"},
                      LookupCase{"CaseDiffers", kTwo, "V4L2:PCI-0000:00:14.0-USB-0:1:1.0",
                                 "v4l2:pci-0000:00:14.0-usb-0:1:1.0"},
                      LookupCase{"AbsentIsNotReplaced", kTwo, "test:9", {}},
                      LookupCase{"EmptyTakesFirst", kTwo, "", "v4l2:pci-0000:00:14.0-usb-0:1:1.0"},
                      LookupCase{"NoDevicesEmptyWanted", {}, "", {}},
                      LookupCase{"NoDevicesWanted", {}, "test:1", {}},
                      LookupCase{"PrefixIsNoMatch", kTwo, "test:", {}}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

}  // namespace
