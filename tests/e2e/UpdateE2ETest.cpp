// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>

#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>

#include "ProgramRunner.h"
#include "support/LoopbackServer.h"
#include "support/WaitFor.h"

namespace {

// The module laid out beside the program asks the manifest named in config.ini once at start;
// the program leaves as usual with the offer open, and keeps the address it never writes.
TEST(UpdateE2ETest, TheProgramAsksTheConfiguredManifestOnceAndKeepsItsAddress) {
    LoopbackServer server;
    server.OnGet([](const httplib::Request&, httplib::Response& response) {
        response.set_content("[update]\nversion=99.0\nsetup=setup.deb\nsize=10\nsha256=" +
                                 std::string(64, 'a') + "\nimprovement=新的场景\n",
                             "text/plain");
    });
    ProgramRunner runner;
    runner.Environment().insert(QStringLiteral("ZEMRA_TEST_CAMERA"), QStringLiteral("1"));
    const QByteArray section =
        "[Updater]\r\nmanifest=" + server.Url(QStringLiteral("/manifest.txt")).toUtf8() + "\r\n";
    {
        QFile config(runner.DataFolder() + QStringLiteral("config.ini"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(section);
    }
    std::unique_ptr<QProcess> program(runner.Start());
    ASSERT_TRUE(program->waitForStarted(10000));
    ASSERT_TRUE(server.WaitForRequests(1, 30000));
    EXPECT_EQ(server.Requests()[0].target, "/manifest.txt");

    // The offer is on screen now, modal over the main window.
    WaitFor([] { return false; }, 1000);
    ASSERT_EQ(program->state(), QProcess::Running);
    program->terminate();
    ASSERT_TRUE(program->waitForFinished(10000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_EQ(server.Requests().size(), 1u);
    QFile config(runner.DataFolder() + QStringLiteral("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_TRUE(config.readAll().contains(section));
}

}  // namespace
