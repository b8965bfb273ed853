// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CaptureTestSupport.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureWnd.h"
#include "platform/TestCameras.h"

namespace {

// The observer paints every frame one opaque colour, so any coloured pixel in the window comes
// from a processed frame and black pixels are background or bars.
TEST(CaptureWndTest, PaintsTheSessionsProcessedFrameScaledToItsSize) {
    CaptureServices services;
    ASSERT_TRUE(services.WaitListed());
    CaptureSession session(services.fake.services.video.get());
    CCaptureWnd wnd(session);
    // A processing step that turns every frame one colour stands for the frame callback.
    session.SetFrameObserver([](CaptureSession::FrameEvent& event) {
        for (int y = 0; y < event.height; ++y) {
            auto* row = reinterpret_cast<quint32*>(event.bgrx + y * event.strideBytes);
            std::fill(row, row + event.width, 0xFF1E8C32u);
        }
    });
    // A 4:3 picture 480 high is 640 wide, leaving 80-pixel bars: colour spans x 80 to 719, so 81
    // and 718 are inside and 40 and 760 fall in the bars.
    wnd.resize(800, 480);  // wider than 4:3: black bars left and right
    EXPECT_EQ(wnd.grab().toImage().pixel(400, 240), 0xFF000000u) << "black before any frame";

    session.SetDeviceName(DefaultTestCameraId());
    ASSERT_EQ(session.StartCapture(), CaptureError::None);
    ASSERT_TRUE(WaitFor([&] { return !wnd.CurrentFrame().isNull(); }, kCameraTimeoutMs));
    const QImage shown = wnd.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(800, 480));
    EXPECT_EQ(shown.pixel(400, 240), 0xFF1E8C32u);
    EXPECT_EQ(shown.pixel(81, 10), 0xFF1E8C32u);
    EXPECT_EQ(shown.pixel(718, 470), 0xFF1E8C32u);
    EXPECT_EQ(shown.pixel(40, 240), 0xFF000000u);
    EXPECT_EQ(shown.pixel(760, 240), 0xFF000000u);

    // 320x240 is exactly 4:3, so the picture fills the window and both corners are coloured.
    wnd.resize(320, 240);  // following a smaller window
    const QImage smaller = wnd.grab().toImage();
    EXPECT_EQ(smaller.pixel(0, 0), 0xFF1E8C32u);
    EXPECT_EQ(smaller.pixel(319, 239), 0xFF1E8C32u);

    // Once capture stops the window paints black again.
    session.StopCapture();
    EXPECT_EQ(wnd.grab().toImage().pixel(160, 120), 0xFF000000u);
}

// The window must not reach into a destroyed session: afterwards it has no frame and paints black.
TEST(CaptureWndTest, OutlivesItsSession) {
    auto session = std::make_unique<CaptureSession>(nullptr);
    CCaptureWnd wnd(*session);
    wnd.resize(64, 48);
    session.reset();
    EXPECT_TRUE(wnd.CurrentFrame().isNull());
    EXPECT_EQ(wnd.grab().toImage().pixel(10, 10), 0xFF000000u);
}

}  // namespace
