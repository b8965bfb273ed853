// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "platform/CapturePipeline.h"
#include "platform/GstVideoDevices.h"
#include "platform/MessageEvent.h"
#include "platform/TestCameras.h"

namespace {

// After the reset in CaptureServices only the default test camera is listed, and it carries a
// non-empty friendly name.
TEST(VideoDevicesTest, ListsTheTestCameraOnceTheFirstLookIsDone) {
    CaptureServices services;
    ASSERT_TRUE(services.WaitListed());
    ASSERT_EQ(DeviceIds(*services.devices), QStringList{DefaultTestCameraId()});
    EXPECT_FALSE(services.devices->Devices().constFirst().friendlyName.isEmpty());
}

// The callback is queued rather than run inline even when listing is already done: runs is still 0
// on return and reaches exactly 1 later.
TEST(VideoDevicesTest, WhenListedRunsLaterEvenWhenAlreadyListed) {
    CaptureServices services;
    ASSERT_TRUE(services.WaitListed());
    QObject context;
    int runs = 0;
    services.devices->WhenListed(&context, [&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(WaitFor([&runs] { return runs == 1; }));
}

// Ten plugs report WM_DEVICE_ARRIVED in plug order, and the list keeps the default camera first
// followed by the plugged ones in the same order.
TEST(VideoDevicesTest, ReportsArrivalAndRemovalAndKeepsAStableOrder) {
    CaptureServices services;
    ASSERT_TRUE(services.WaitListed());
    DeviceChangeRecorder recorder;
    services.devices->Watch(&recorder);

    QStringList plugged;
    for (int i = 0; i < 10; ++i) {
        plugged.append(PlugTestCamera());
    }
    ASSERT_TRUE(WaitFor([&] { return recorder.changes.size() == 10; }));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(recorder.changes[i].message, WM_DEVICE_ARRIVED);
        EXPECT_EQ(recorder.changes[i].deviceId, plugged[i]);
    }
    // Numbered ids sort by number, not by text: test:10 comes last.
    EXPECT_EQ(DeviceIds(*services.devices), QStringList{DefaultTestCameraId()} + plugged);

    // Unplugging the fifth camera reports WM_DEVICE_REMOVED with its id and drops it from the
    // list; a second unplug of the same id returns false.
    ASSERT_TRUE(UnplugTestCamera(plugged[4]));
    ASSERT_TRUE(WaitFor([&] { return recorder.changes.size() == 11; }));
    EXPECT_EQ(recorder.changes.last().message, WM_DEVICE_REMOVED);
    EXPECT_EQ(recorder.changes.last().deviceId, plugged[4]);
    EXPECT_FALSE(DeviceIds(*services.devices).contains(plugged[4]));
    EXPECT_FALSE(UnplugTestCamera(plugged[4]));
}

// Open finds the device whatever the case of the id, yet the pipeline reports the id as listed; an
// unknown id gives nullptr.
TEST(VideoDevicesTest, OpensByIdIgnoringCaseAndNothingForAnAbsentId) {
    CaptureServices services;
    ASSERT_TRUE(services.WaitListed());
    auto pipeline = services.devices->Open(DefaultTestCameraId().toUpper());
    ASSERT_NE(pipeline, nullptr);
    EXPECT_EQ(pipeline->DeviceId(), DefaultTestCameraId());
    EXPECT_EQ(services.devices->Open(QStringLiteral("test:404")), nullptr);
}

}  // namespace
