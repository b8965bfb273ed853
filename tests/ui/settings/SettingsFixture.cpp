// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdlib>

#include "base/Folders.h"
#include "base/Settings.h"
#include "platform/GstVideoDevices.h"
#include "platform/MessageEvent.h"
#include "platform/TestCameras.h"
#include "skin/SkinManager.h"
#include "support/WaitFor.h"
#include "ui/settings/SettingsDlg.h"

// Builds the world each SettingsDialogTest runs in and gives the tests small helpers around it.
// MessageRecorder stands in for the main window: it keeps the type of each restart and reload
// event and passes every other event on to QObject. SetUp points the data folder and HOME into a
// fresh temporary folder, clears the cached folders and settings before loading them, plugs a
// second test camera and waits until the real camera list reports both. TearDown drops the data
// folder variable and clears the caches again. LoadConfig, ConfigText and MakeFolder work on files
// under the temporary root.
bool MessageRecorder::event(QEvent* event) {
    const int type = int(event->type());
    if (type == WM_RESTART_CAMERA || type == WM_RELOAD_PHOTOS || type == WM_RELOAD_EMOTICONS) {
        messages << type;
        return true;
    }
    return QObject::event(event);
}

void SettingsDialogTest::SetUpTestSuite() {
    // The static loads the skin only once, even if the suite setup runs again; the assertion still
    // checks the result every time.
    static const bool loaded = SkinManager::Instance().Load(
        qEnvironmentVariable("ZEMRA_BIN_DIR") + QStringLiteral("/Data/Skin/default.src"));
    ASSERT_TRUE(loaded) << qPrintable(SkinManager::Instance().LastError());
}

void SettingsDialogTest::SetUp() {
    ASSERT_TRUE(root_.isValid());
    dataDir_ = root_.path() + QStringLiteral("/Data/");
    ASSERT_TRUE(QDir().mkpath(dataDir_));
    // Set before ResetFolderCaches and LoadSettings, so that both read this test's folders and not
    // those of an earlier test.
    setenv("ZEMRA_DATA_DIR", dataDir_.toLocal8Bit().constData(), 1);
    setenv("HOME", root_.path().toLocal8Bit().constData(), 1);
    setenv("ZEMRA_TEST_CAMERA", "1", 1);
    ResetFolderCaches();
    ResetSettings();
    LoadSettings();

    // Starts from the default test camera, test:1; the second camera plugged in gets the next id,
    // test:2.
    ResetTestCameras();
    TestCameraSetup second;
    second.name = QStringLiteral("第二个摄像头");
    ASSERT_EQ(PlugTestCamera(second), QStringLiteral("test:2"));
    auto devices = std::make_unique<GstVideoDevices>();
    devices_ = devices.get();
    fake_.services.video = std::move(devices);
    // The device list fills on its own time, so the test starts only once both cameras are listed.
    ASSERT_TRUE(WaitFor([this] { return devices_->Listed() && devices_->Devices().size() == 2; }));
}

void SettingsDialogTest::TearDown() {
    unsetenv("ZEMRA_DATA_DIR");
    ResetFolderCaches();
    ResetSettings();
}

void SettingsDialogTest::LoadConfig(const QByteArray& contents) {
    QFile config(dataDir_ + QStringLiteral("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(contents);
    config.close();
    // The store is reloaded at once, so a dialog opened after this call sees the new contents.
    LoadSettings();
}

std::unique_ptr<CSettingsDlg> SettingsDialogTest::Open() {
    auto dialog = std::make_unique<CSettingsDlg>(context_, nullptr);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
}

std::vector<int> SettingsDialogTest::Posted() {
    // Posted events are delivered only by the event loop, so it runs before the list is copied.
    QCoreApplication::processEvents();
    return {mainWindow_.messages.begin(), mainWindow_.messages.end()};
}

QString SettingsDialogTest::ConfigText() const {
    QFile config(dataDir_ + QStringLiteral("config.ini"));
    if (!config.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(config.readAll());
}

QString SettingsDialogTest::MakeFolder(const QString& name) const {
    const QString folder = root_.path() + QLatin1Char('/') + name + QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}
