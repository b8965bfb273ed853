// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/TerminationSignals.h"
#include "support/WaitFor.h"

namespace {

// A process whose event loop never comes round (a stuck UI thread): the first signal waits for
// the loop, the second ends the process at once, whichever of the three signals it is.
class SecondSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(SecondSignalTest, EndsAProcessWhoseLoopNeverRuns) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        QuitOnTerminationSignals();
        // Signals wait (blocked) until the child sleeps, so none slips in before it does.
        sigset_t blocked;
        sigset_t waiting;
        sigemptyset(&blocked);
        sigaddset(&blocked, GetParam());
        sigprocmask(SIG_BLOCK, &blocked, &waiting);
        [[maybe_unused]] ssize_t n = ::write(report[1], "r", 1);
        for (;;) {
            ::sigsuspend(&waiting);
            n = ::write(report[1], "s", 1);
        }
    }
    ::close(report[1]);
    char byte = 0;
    ASSERT_EQ(::read(report[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'r');

    ::kill(child, GetParam());
    ASSERT_EQ(::read(report[0], &byte, 1), 1);
    ASSERT_EQ(byte, 's');
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the first signal must wait for the loop";

    ::kill(child, GetParam());
    const bool ended = WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000);
    ::close(report[0]);
    if (!ended) {
        ::kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the second signal did not end the process";
    }
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam());
    EXPECT_FALSE(TerminationRequested());  // this process saw no signal
}

INSTANTIATE_TEST_SUITE_P(Signals, SecondSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
