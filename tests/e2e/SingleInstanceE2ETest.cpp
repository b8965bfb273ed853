// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/WaitFor.h"

#include <cstdlib>
#include <functional>
#include <memory>

#include "ProgramRunner.h"
#include "platform/LocalSingleInstance.h"
#include "platform/MessageEvent.h"
#include "platform/WindowActivation.h"

namespace {

// Stands in for the running program's window. The custom activation id is cast to a QEvent type
// and answered by bringing this window forward, which the test later sees as the window no longer
// being minimised; every other event goes to QWidget as usual.
class WakeableWindow : public QWidget {
  protected:
    bool event(QEvent* event) override {
        if (event->type() == static_cast<QEvent::Type>(WM_ACTIVATE_INSTANCE)) {
            BringWindowToFront(this);
            return true;
        }
        return QWidget::event(event);
    }
};

// This test process holds the instance first, so the started program is the second start. It must
// leave on its own with code 0, wake this window, and still write its settings back into
// config.ini.
TEST(SingleInstanceE2ETest, ASecondStartWakesTheRunningWindowAndLeaves) {
    ProgramRunner runner;
    {
        QFile config(runner.DataFolder() + QStringLiteral("config.ini"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // Two sections with keys of their own; the checks at the end look for both to prove the
        // second process kept what the file held.
        config.write("[Mine]\nkept=yes\n[Ohter]\ngifsize=7\n");
    }

    // This test process plays the running program: same instance name, a minimised window.
    setenv("ZEMRA_INSTANCE_KEY", runner.InstanceKey().toLocal8Bit().constData(), 1);
    WakeableWindow window;
    // The instance key is put in this process's environment just before this, so this process and
    // the started program use the same instance name.
    LocalSingleInstance running;
    ASSERT_TRUE(running.Claim(&window));
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());

    // Start is called without a parent, so the unique_ptr is the only owner of the process.
    std::unique_ptr<QProcess> second(runner.Start());
    ASSERT_TRUE(second->waitForStarted(10000));
    // The second process is never terminated here, so reaching NotRunning within 20 s means it
    // left by itself.
    ASSERT_TRUE(WaitFor([&] { return second->state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);

    // The wake-up can land after the second process has already gone, so it is polled for up to 5
    // s rather than checked once.
    EXPECT_TRUE(WaitFor([&] { return !window.isMinimized(); }, 5000));
    EXPECT_TRUE(window.isVisible());

    // The leaving process still wrote its settings back, keeping what the file held.
    QFile config(runner.DataFolder() + QStringLiteral("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(config.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("kept=yes")));
    EXPECT_TRUE(text.contains(QStringLiteral("gifsize=7")));
    // The file written at the start holds no devicename key, so finding one shows the program
    // wrote its own settings.
    EXPECT_TRUE(text.contains(QStringLiteral("devicename=")));
    unsetenv("ZEMRA_INSTANCE_KEY");
}

TEST(SingleInstanceE2ETest, TwoRealProcessesLeaveOneRunning) {
    ProgramRunner runner;
    std::unique_ptr<QProcess> first(runner.Start());
    ASSERT_TRUE(first->waitForStarted(10000));
    // The socket path is built from the temp folder, the user id and the instance key. Its
    // appearance is taken as the sign that the first process holds the instance before the second
    // one starts.
    const QString socketPath =
        QDir::tempPath() +
        QStringLiteral("/ZemraPaiZhao_ActiveWindow-%1-%2").arg(getuid()).arg(runner.InstanceKey());
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(socketPath); }, 20000));

    std::unique_ptr<QProcess> second(runner.Start());
    ASSERT_TRUE(WaitFor([&] { return second->state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    // A termination request ends the program through its normal exit: settings are written.
    const QString config = runner.DataFolder() + QStringLiteral("config.ini");
    // Removing the file means it can only reappear if the first process writes it while ending.
    QFile::remove(config);  // the one the second start wrote
    first->terminate();
    ASSERT_TRUE(first->waitForFinished(10000));
    // terminate asks the process to end rather than killing it, so a normal exit shows the program
    // took its usual way out.
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QFile::exists(config));
}

}  // namespace
