// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QStringList>

#include "online/DownloadAttempts.h"

namespace {

// Reads the host before marking each attempt as started, so each read sees one more started
// attempt than the last.
QStringList Hosts(DownloadAttempts& attempts, int count) {
    QStringList hosts;
    for (int i = 0; i < count; ++i) {
        hosts << attempts.Host();
        attempts.AttemptStarted();
    }
    return hosts;
}

struct HostCase {
    const char* name;
    const char* urlHost;
    const char* first;
    const char* second;
    QStringList expected;
};

class HostRotation : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostRotation, AttemptsTakeTheirHostsInTurn) {
    DownloadAttempts attempts(GetParam().urlHost, GetParam().first, GetParam().second);
    EXPECT_EQ(Hosts(attempts, 5), GetParam().expected);
}

// The URL host always goes first. After it the first and second hosts alternate. A host on the URL
// equal to the first host, ignoring case, counts as the first. With only a second host, or with
// none, every attempt stays on the URL host.
INSTANTIATE_TEST_SUITE_P(
    DownloadAttempts, HostRotation,
    ::testing::Values(
        HostCase{"UrlHostThenFirstAndSecond",
                 "gallery.example",
                 "dl1.example",
                 "dl2.example",
                 {"gallery.example", "dl1.example", "dl2.example", "dl1.example", "dl2.example"}},
        // The URL on the first host: its next attempt goes to the second.
        HostCase{"UrlOnTheFirstHostIgnoringCase",
                 "DL1.example",
                 "dl1.example",
                 "dl2.example",
                 {"DL1.example", "dl2.example", "dl1.example", "dl2.example", "dl1.example"}},
        HostCase{"NoHostsConfigured",
                 "gallery.example",
                 "",
                 "",
                 {"gallery.example", "gallery.example", "gallery.example", "gallery.example",
                  "gallery.example"}},
        HostCase{"OnlyTheFirst",
                 "gallery.example",
                 "dl1.example",
                 "",
                 {"gallery.example", "dl1.example", "gallery.example", "dl1.example",
                  "gallery.example"}},
        HostCase{"OnlyTheSecond",
                 "gallery.example",
                 "",
                 "dl2.example",
                 {"gallery.example", "gallery.example", "gallery.example", "gallery.example",
                  "gallery.example"}}),
    [](const ::testing::TestParamInfo<HostCase>& info) { return info.param.name; });

// The first two failures retry silently and every later one asks first. After five failures
// RetryCount reads 5.
TEST(DownloadAttempts, TwoSilentRetriesThenAlwaysAsk) {
    DownloadAttempts attempts("a", "", "");
    attempts.AttemptStarted();
    std::vector<DownloadAttempts::Retry> retries;
    for (int i = 0; i < 5; ++i) {
        attempts.AttemptEnded();
        retries.push_back(attempts.AttemptFailed());
        attempts.AttemptStarted();
    }
    using R = DownloadAttempts::Retry;
    EXPECT_EQ(retries,
              (std::vector<R>{R::Silently, R::Silently, R::AskFirst, R::AskFirst, R::AskFirst}));
    EXPECT_EQ(attempts.RetryCount(), 5);
}

// The stop confirmation against the end of an attempt, case by case.
TEST(DownloadAttempts, StopConfirmationStateTable) {
    {
        SCOPED_TRACE("confirmed while running: stop the transfer, then close");
        DownloadAttempts attempts("a", "", "");
        attempts.AttemptStarted();
        attempts.StopAsked();
        // Confirming while the attempt runs returns true, meaning there is a transfer to stop, and
        // marks stop as requested.
        EXPECT_TRUE(attempts.StopConfirmed());
        EXPECT_TRUE(attempts.StopRequested());
    }
    {
        SCOPED_TRACE("confirmed after the attempt ended: nothing to stop, stop stays requested");
        DownloadAttempts attempts("a", "", "");
        attempts.AttemptStarted();
        attempts.StopAsked();
        attempts.AttemptEnded();
        // ShouldClose stays false while the confirmation is open, even though the attempt has
        // ended.
        EXPECT_FALSE(attempts.ShouldClose()) << "the confirmation is still open";
        EXPECT_FALSE(attempts.StopConfirmed());
        EXPECT_TRUE(attempts.StopRequested());
    }
    {
        SCOPED_TRACE("declined while running: go on");
        DownloadAttempts attempts("a", "", "");
        attempts.AttemptStarted();
        attempts.StopAsked();
        // Declining while running returns false and clears the stop request.
        EXPECT_FALSE(attempts.StopDeclined());
        EXPECT_FALSE(attempts.StopRequested());
    }
    {
        SCOPED_TRACE("declined after an attempt failed and a retry started: go on");
        DownloadAttempts attempts("a", "", "");
        attempts.AttemptStarted();
        attempts.StopAsked();
        attempts.AttemptEnded();
        attempts.AttemptFailed();
        attempts.AttemptStarted();
        EXPECT_FALSE(attempts.ShouldClose());
        // A retry that started while the confirmation was open counts as running, so declining
        // goes on as well.
        EXPECT_FALSE(attempts.StopDeclined());
    }
    {
        SCOPED_TRACE("declined after the attempt ended with no retry: close now");
        DownloadAttempts attempts("a", "", "");
        attempts.AttemptStarted();
        attempts.StopAsked();
        attempts.AttemptEnded();
        // Declining after an end with no retry started returns true, and ShouldClose becomes true.
        EXPECT_TRUE(attempts.StopDeclined());
        EXPECT_TRUE(attempts.ShouldClose());
    }
}

}  // namespace
