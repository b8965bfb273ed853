// SPDX-License-Identifier: GPL-3.0-or-later
#include "BaseTestFixture.h"
#include "base/FileVersion.h"
#include "base/UsagePing.h"
#include "support/LoopbackServer.h"

namespace {

using UsagePingTest = BaseTest;

TEST_F(UsagePingTest, GoesToTheConfiguredServerOnly) {
    LoadSettings();
    EXPECT_FALSE(SendUsagePing(QStringLiteral("default")));  // no server configured

    LoopbackServer server;
    // The server address and the port the loopback server got are written into the config, and
    // LoadSettings must run again before the ping can see them.
    WriteConfig(QStringLiteral("[Online]\nstatserver=127.0.0.1:%1\n").arg(server.port()).toUtf8());
    LoadSettings();
    ASSERT_TRUE(SendUsagePing(QStringLiteral("qq")));
    ASSERT_TRUE(server.WaitForRequests(1, 10000));
    // The target holds the tab name passed in and this build's file version string, with cmk left
    // empty.
    EXPECT_EQ(QString::fromStdString(server.Requests().front().target),
              QStringLiteral("/?type=pptab&tab=qq&v=%1&cmk=").arg(GetFileVersionString()));
}

}  // namespace
