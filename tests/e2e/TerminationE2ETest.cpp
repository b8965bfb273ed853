// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>

#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>

#include "ProgramRunner.h"
#include "support/LoopbackServer.h"
#include "support/WaitFor.h"

namespace {

constexpr int kStartMs = 30000;
constexpr int kEndMs = 10000;

// The program's standard output so far, as the windows it reports showing.
class WindowLog {
  public:
    explicit WindowLog(QProcess& program) : program_(program) {}
    // Waits until `count` windows were shown.
    bool WaitForWindows(int count, int timeoutMs) {
        return WaitFor(
            [&] {
                text_ += program_.readAllStandardOutput();
                return text_.count("zemra: window shown: ") >= count;
            },
            timeoutMs);
    }
    const QByteArray& Text() const { return text_; }

  private:
    QProcess& program_;
    QByteArray text_;
};

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

std::unique_ptr<QProcess> StartReporting(ProgramRunner& runner) {
    runner.Environment().insert(QStringLiteral("ZEMRA_TEST_CAMERA"), QStringLiteral("1"));
    runner.Environment().insert(QStringLiteral("ZEMRA_REPORT_WINDOWS"), QStringLiteral("1"));
    std::unique_ptr<QProcess> program(runner.Start());
    EXPECT_TRUE(program->waitForStarted(10000));
    return program;
}

// The box the program shows without its skin is up before the event loop runs; the settings
// were never read, so the file stays as it was.
TEST(TerminationE2ETest, ASignalEndsTheProgramWhileTheSkinFailureBoxIsUp) {
    ProgramRunner runner;
    ASSERT_TRUE(QFile::remove(runner.DataFolder() + QStringLiteral("Skin/default.src")));
    const QString config = runner.DataFolder() + QStringLiteral("config.ini");
    const QByteArray original = "[Ohter]\r\ngifsize=2\r\n";
    WriteFile(config, original);

    std::unique_ptr<QProcess> program = StartReporting(runner);
    WindowLog log(*program);
    ASSERT_TRUE(log.WaitForWindows(1, kStartMs));
    EXPECT_TRUE(log.Text().contains("zemra: window shown: Zemra影像"));

    program->terminate();
    ASSERT_TRUE(program->waitForFinished(kEndMs)) << "the box kept the program alive";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 1);
    EXPECT_EQ(ReadFile(config), original);
}

// A modal offer over the main window: the program leaves through its normal exit and writes
// the settings it holds.
TEST(TerminationE2ETest, ASignalEndsTheProgramWhileADialogIsUpAndTheSettingsAreWritten) {
    LoopbackServer server;
    server.OnGet([](const httplib::Request&, httplib::Response& response) {
        response.set_content("[update]\nversion=99.0\nsetup=setup.deb\nsize=10\nsha256=" +
                                 std::string(64, 'a') + "\nimprovement=新的场景\n",
                             "text/plain");
    });
    ProgramRunner runner;
    const QString config = runner.DataFolder() + QStringLiteral("config.ini");
    WriteFile(config,
              "[Updater]\nmanifest=" + server.Url(QStringLiteral("/manifest.txt")).toUtf8() +
                  "\n[Ohter]\ngifsize=2\n");

    std::unique_ptr<QProcess> program = StartReporting(runner);
    WindowLog log(*program);
    // The main window, then the offer over it.
    ASSERT_TRUE(log.WaitForWindows(2, kStartMs)) << log.Text().constData();
    ASSERT_TRUE(log.Text().contains("zemra: window shown: 升级提示")) << log.Text().constData();

    program->terminate();
    ASSERT_TRUE(program->waitForFinished(kEndMs)) << "the dialog kept the program alive";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    const QByteArray written = ReadFile(config);
    EXPECT_TRUE(written.contains("gifsize=2\n")) << written.constData();
    EXPECT_TRUE(written.contains("devicename=")) << "the settings were not written";
}

}  // namespace
