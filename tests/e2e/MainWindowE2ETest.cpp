// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

#include "ProgramRunner.h"
#include "support/WaitFor.h"

namespace {

// Runs the real program offscreen over the test camera and waits for the first-frame line it
// prints on standard output.
TEST(MainWindowE2ETest, StartsIntoTheMainWindowWithTheLiveProcessedPicture) {
    ProgramRunner runner;
    runner.Environment().insert(QStringLiteral("ZEMRA_TEST_CAMERA"), QStringLiteral("1"));
    runner.Environment().insert(QStringLiteral("ZEMRA_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    std::unique_ptr<QProcess> program(runner.Start());
    ASSERT_TRUE(program->waitForStarted(10000));
    QByteArray output;
    // The wait also ends if the program exits, so the checks after it tell a missing line apart
    // from a crash.
    EXPECT_TRUE(WaitFor(
        [&] {
            output += program->readAllStandardOutput();
            return output.contains("zemra: first frame painted") ||
                   program->state() == QProcess::NotRunning;
        },
        30000));
    EXPECT_TRUE(output.contains("zemra: first frame painted")) << output.constData();
    // The program must still be running after its first frame, not merely have printed the line.
    ASSERT_EQ(program->state(), QProcess::Running);

    // Leaving writes the settings (the camera's name follows its start, which may still be under
    // way when the first frame shows).
    program->terminate();
    // terminate asks the program to leave; it must end normally with code 0, and config.ini must
    // then hold a devicename= entry.
    ASSERT_TRUE(program->waitForFinished(10000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    QFile config(runner.DataFolder() + QStringLiteral("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_TRUE(config.readAll().contains("devicename="));
}

}  // namespace
