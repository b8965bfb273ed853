// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>

#include "MainWindowFixture.h"
#include "base/Settings.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureWnd.h"
#include "platform/TestCameras.h"
#include "resources/TemplateMainWindow.h"
#include "resources/TemplateNoCamera.h"
#include "resources/TemplateSettings.h"
#include "ui/controls/MouseDriver.h"
#include "ui/main/VorelDlg.h"
#include "ui/settings/GeneralPage.h"
#include "ui/settings/NoCameraPanel.h"
#include "ui/settings/SettingsDlg.h"

namespace {

// Clicks at the control's centre; for example, an 80 × 24 control is clicked at (40, 12).
void Click(QWidget* control) {
    mouse::Click(control, QPoint(control->width() / 2, control->height() / 2));
}

// Runs use on the settings dialog as soon as it is up as the modal window (looked for from the
// event loop, which the dialog's own loop keeps running).
void WhenSettingsOpen(bool& opened, std::function<void(CSettingsDlg&)> use) {
    // Clicking the settings link blocks inside the dialog's modal loop, so this timer polls every
    // 10 ms from within that loop. It has no parent and deletes itself after its one use.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &opened, use = std::move(use)] {
        auto* dialog = qobject_cast<CSettingsDlg*>(QApplication::activeModalWidget());
        // Until the active modal widget is a settings dialog that has been exposed, the tick
        // returns and waits for the next one.
        if (dialog == nullptr || !QTest::qWaitForWindowExposed(dialog)) {
            return;
        }
        // The timer is stopped before use runs, so use runs only once even if it spins the event
        // loop itself.
        poll->stop();
        poll->deleteLater();
        // opened tells the waiting test that the dialog appeared, and whether it was modal.
        opened = dialog->isModal();
        use(*dialog);
        // If use left the dialog open, reject closes it, so the modal loop ends and the test does
        // not hang.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the settings dialog stayed open";
            dialog->reject();
        }
    });
    poll->start();
}

// A second camera is plugged in before settings are loaded. The default camera comes first in the
// list, and Down then moves to the second.
TEST_F(MainWindowTest, SettingsLinkOpensTheDialogAndASecondCameraChosenThereRuns) {
    TestCameraSetup small;
    small.width = 320;
    small.height = 240;
    // The identifier returned for the new camera is what the saved setting and the running capture
    // are compared with.
    const QString second = PlugTestCamera(small);
    LoadSettings();
    auto window = Open();
    ASSERT_TRUE(WaitForFrames(*window));
    ASSERT_EQ(window->Capture().DeviceName(), DefaultTestCameraId());

    bool opened = false;
    WhenSettingsOpen(opened, [](CSettingsDlg& dialog) {
        QComboBox* cameras = dialog.GeneralPage()->CameraList();
        cameras->setFocus();
        // Key_Down on the focused combo box changes the choice without opening its popup.
        QTest::keyClick(cameras, Qt::Key_Down);
        Click(dialog.control(SettingsIds::kOk));
    });
    // This click returns only after the dialog closes, because the dialog runs a modal loop.
    Click(window->control(MainWindowIds::kSettingsLink));
    // Success needs both that the dialog was seen modal and that no modal window remains.
    ASSERT_TRUE(WaitFor([&] { return opened && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // OK has saved the chosen camera in the settings. The running capture switches to it
    // afterwards, so that is polled.
    EXPECT_EQ(GetDeviceName(), second);
    ASSERT_TRUE(WaitFor([&] { return window->Capture().DeviceName() == second; }));
    ASSERT_TRUE(WaitForFrames(*window));
    EXPECT_EQ(NextFrame(*window).size(), QSize(320, 240));
    // Applied settings are on disk at once, not only at exit.
    QFile config(dataDir_ + QStringLiteral("config.ini"));
    // The file is read while the window is still open, which shows applied settings are written at
    // once.
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_TRUE(config.readAll().contains("devicename=" + second.toUtf8()));
}

// With the only camera unplugged, the no-camera panel shows, and the dialog's camera list must be
// empty.
TEST_F(MainWindowTest, NoCameraPanelsLinkOpensTheDialogAndCancelChangesNothing) {
    UnplugTestCamera(DefaultTestCameraId());
    LoadSettings();
    auto window = Open();
    ASSERT_TRUE(WaitFor([&] { return window->NoCameraPanel()->isVisible(); }));

    bool opened = false;
    WhenSettingsOpen(opened, [](CSettingsDlg& dialog) {
        // Cancel is clicked from inside the dialog's modal loop, as OK is in the previous test.
        EXPECT_EQ(dialog.GeneralPage()->CameraList()->count(), 0);
        Click(dialog.control(SettingsIds::kCancel));
    });
    // The dialog is opened through the panel's own settings link, not the main window's.
    Click(window->NoCameraPanel()->control(NoCameraIds::kSettingsLink));
    ASSERT_TRUE(WaitFor([&] { return opened && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_TRUE(window->NoCameraPanel()->isVisible());
    // After Cancel the device name stays empty and no config.ini is written.
    EXPECT_EQ(GetDeviceName(), QString());
    EXPECT_FALSE(QFile::exists(dataDir_ + QStringLiteral("config.ini")));
}

}  // namespace
