// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include <QDir>
#include <QTest>

#include <cstdlib>

#include "base/Folders.h"
#include "base/Settings.h"
#include "capture/CameraStarter.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureWnd.h"
#include "platform/GstVideoDevices.h"
#include "platform/TestCameras.h"
#include "ui/main/CameraSliders.h"
#include "ui/main/VorelDlg.h"

namespace {

// Opening a camera takes a while under the sanitizers.
constexpr int kCameraTimeoutMs = 15000;

}  // namespace

QImage MakeScene(QRgb colour) {
    QImage scene(640, 480, QImage::Format_ARGB32);
    scene.fill(Qt::transparent);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            scene.setPixel(x, y, colour);
        }
    }
    return scene;
}

void MainWindowTest::SetUpTestSuite() {
    ASSERT_TRUE(LoadBuiltSkin());
}

void MainWindowTest::SetUp() {
    ASSERT_TRUE(root_.isValid());
    // dataDir_ keeps its trailing slash, so SceneFolder() can append "bianKuang/" directly and the
    // test's scenes land inside this test's own temporary root.
    dataDir_ = root_.path() + QStringLiteral("/Data/");
    ASSERT_TRUE(QDir().mkpath(SceneFolder()));
    // The environment is set before the folder caches and settings are reset, so anything these
    // resets read picks up this test's data folder and the test camera.
    setenv("ZEMRA_DATA_DIR", dataDir_.toLocal8Bit().constData(), 1);
    setenv("ZEMRA_TEST_CAMERA", "1", 1);
    ResetFolderCaches();
    ResetSettings();
    // This is put back to true for every test; the slider-during-restart test checks that it is
    // still true at its end.
    WarnUnsupportedOnce = true;
    // Cameras left hanging by an earlier test are released before the camera list is reset, so no
    // stuck open carries over into this test.
    ReleaseHangingTestCameras();
    ResetTestCameras();
    auto devices = std::make_unique<GstVideoDevices>();
    // devices_ is a non-owning pointer; ownership moves into fake_.services on the next line, so
    // the pointer stays valid only as long as fake_ does.
    devices_ = devices.get();
    fake_.services.video = std::move(devices);
}

void MainWindowTest::TearDown() {
    ReleaseHangingTestCameras();
    unsetenv("ZEMRA_DATA_DIR");
    ResetFolderCaches();
    ResetSettings();
}

std::unique_ptr<CVorelDlg> MainWindowTest::Open(const std::function<void(CVorelDlg&)>& beforeShow) {
    // beforeShow runs between construction and show(); the failure tests use it to shorten the
    // open timeout before start-up begins.
    auto window = std::make_unique<CVorelDlg>(fake_.services);
    if (beforeShow) {
        beforeShow(*window);
    }
    window->show();
    // This is EXPECT rather than ASSERT because the method returns a value, so the window is
    // handed back even if exposure times out.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

bool MainWindowTest::WaitForFrames(CVorelDlg& window) {
    return WaitFor(
        [&] {
            // All four conditions must hold at once, so a camera that is still starting, or a
            // preview that is hidden behind the no-camera panel, does not count.
            return window.Capture().CameraAvailable() && !window.Starter()->Busy() &&
                   !window.CaptureWnd()->CurrentFrame().isNull() &&
                   window.CaptureWnd()->isVisible();
        },
        kCameraTimeoutMs);
}

QImage MainWindowTest::NextFrame(CVorelDlg& window) {
    // Frames are told apart by cacheKey rather than by their pixels, so a new frame that looks the
    // same as the last one still counts as new.
    const QImage before = window.CaptureWnd()->CurrentFrame();
    WaitFor([&] {
        const QImage now = window.CaptureWnd()->CurrentFrame();
        return !now.isNull() && now.cacheKey() != before.cacheKey();
    });
    // One more, so that a setting changed just before has reached the frame.
    const QImage second = window.CaptureWnd()->CurrentFrame();
    WaitFor([&] {
        const QImage now = window.CaptureWnd()->CurrentFrame();
        return !now.isNull() && now.cacheKey() != second.cacheKey();
    });
    // The results of both waits are not checked, so if no newer frame comes in time, whatever
    // frame is current is returned as it is.
    return window.CaptureWnd()->CurrentFrame();
}
