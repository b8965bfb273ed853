// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <cstdlib>
#include <memory>

#include "MainWindowFixture.h"
#include "platform/LocalSingleInstance.h"
#include "ui/main/VorelDlg.h"

namespace {

// The main window claims the single instance as the program does; a second start of the real
// program finds it, wakes it and leaves.
class SecondStartTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        key_ = QUuid::createUuid().toString(QUuid::Id128);
        setenv("ZEMRA_INSTANCE_KEY", key_.toLocal8Bit().constData(), 1);
        fake_.services.singleInstance = std::make_unique<LocalSingleInstance>();
    }
    void TearDown() override {
        unsetenv("ZEMRA_INSTANCE_KEY");
        MainWindowTest::TearDown();
    }

    // Runs the program once with the same instance name; its exit code.
    int StartAgain() {
        QDir().mkpath(dataDir_ + QStringLiteral("Skin"));
        QFile::copy(
            qEnvironmentVariable("ZEMRA_BIN_DIR") + QStringLiteral("/Data/Skin/default.src"),
            dataDir_ + QStringLiteral("Skin/default.src"));
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ZEMRA_DATA_DIR"), dataDir_);
        environment.insert(QStringLiteral("ZEMRA_INSTANCE_KEY"), key_);
        environment.insert(QStringLiteral("HOME"), root_.path());
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(qEnvironmentVariable("ZEMRA_BIN_DIR") + QStringLiteral("/zemrapaizhao"), {});
        // Its wake-up is read by this process's event loop, so the loop must run meanwhile.
        if (!second.waitForStarted(10000) ||
            !WaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000)) {
            second.kill();
            second.waitForFinished();
            return -1;
        }
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    QString key_;
};

TEST_F(SecondStartTest, RestoresTheMinimisedMainWindowAndBringsItToTheFront) {
    std::unique_ptr<CVorelDlg> window = Open();
    ASSERT_FALSE(window->IsSecondInstance());
    window->showMinimized();
    ASSERT_TRUE(WaitFor([&] { return window->isMinimized(); }));
    // Another window has the front meanwhile.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    EXPECT_EQ(StartAgain(), 0);

    EXPECT_TRUE(WaitFor([&] { return !window->isMinimized() && window->isActiveWindow(); }))
        << "minimised: " << window->isMinimized() << " active: " << window->isActiveWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), window.get());
}

}  // namespace
