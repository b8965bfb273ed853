// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "base/Folders.h"
#include "base/Settings.h"
#include "online/SceneDownloadDialog.h"
#include "resources/TemplateSceneDownload.h"
#include "support/BuiltSkin.h"
#include "support/FakeServices.h"
#include "support/FaultServer.h"
#include "support/WaitFor.h"
#include "ui/controls/MouseDriver.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinProgress.h"
#include "ui/controls/SkinStatic.h"

namespace {

using namespace SceneDownloadIds;

// Drives the scene download dialog against a local server that injects faults, and checks that
// every way a download ends leaves either the whole served file under its name or nothing in the
// folder. The fixture serves a 50000-byte patterned body, builds dialogs with two alternate hosts
// and a one-second timeout, and records each message box through fake services whose queued
// answers reply in the user's place. Parameterised suites cover server faults, the four ways to
// ask for a stop, and races between the stop confirmation and an attempt's end. Code meant to run
// while DoModal blocks is scheduled on a zero-delay timer.
const QString kRetryQuestion = QStringLiteral("网络下载失败，是否重试？");
const QString kStopQuestion = QStringLiteral("正在下载场景，请确认停止下载？");
// Every message box the dialog opens, retry question or stop confirmation, is expected to carry
// this caption.
const QString kCaption = QStringLiteral("Zemra影像");

// Byte i is (i*13 + i/509) & 0xFF, so byte 509 is (6617 + 1) & 0xFF = 218. The i/509 term shifts
// the sequence every 509 bytes, so the content does not simply repeat every 256 bytes and a resume
// spliced at a wrong offset tends not to match the served body.
std::string Pattern(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        body[i] = static_cast<char>((i * 13 + i / 509) & 0xFF);
    }
    return body;
}

class SceneDownloadDialogTest : public ::testing::Test {
  protected:
    // Loaded once for the whole suite; if it fails, every test in the suite fails in set-up.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadBuiltSkin()); }

    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // A port of 0 means the server is not listening, and every test would then fail for that
        // reason alone.
        ASSERT_NE(server_.port(), 0);
        // The destination lies alone in a fresh temporary folder, so ExpectWholeOrNothing can
        // demand that the folder holds nothing else.
        destination_ = folder_.filePath(QStringLiteral("spring.png"));
        server_.Serve("/scenes/spring.png", body_);
    }

    QString Url(const QString& host = QStringLiteral("127.0.0.1")) const {
        return server_.Url(QStringLiteral("/scenes/spring.png"), host);
    }

    // A dialog for the URL; attempts alternate between 127.0.0.2 and 127.0.0.1 after the first.
    std::unique_ptr<SceneDownloadDialog> MakeDialog(const QString& url) {
        // The title and the headline given here are what the progress test later reads back from
        // the window title and the headline control.
        auto dialog = std::make_unique<SceneDownloadDialog>(
            fake_.services, SceneDownloadRequest{QStringLiteral("下载场景"),
                                                 QStringLiteral("下载场景 spring.png，请稍候..."),
                                                 url, destination_});
        dialog->SetDownloadHosts(QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.1"));
        // One second lets a stalled answer fail an attempt quickly; the stop tests raise it to
        // 600000 so that only the stop can end the attempt.
        dialog->SetTimeoutMs(1000);
        return dialog;
    }

    // Runs action once the dialog's loop runs (DoModal blocks until the dialog ends).
    static void WhenRunning(std::function<void()> action) {
        // A zero-delay single shot only runs once an event loop spins, which here is the loop
        // inside DoModal, so the action runs on the GUI thread while the dialog is up.
        QTimer::singleShot(0, std::move(action));
    }

    // The dialog's end leaves the whole file under its name, or nothing at all.
    void ExpectWholeOrNothing(int result) {
        // Only a successful end is allowed to leave a file, and then its bytes must equal the
        // served body exactly.
        if (result == IDOK) {
            QFile file(destination_);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll().toStdString() == body_) << "not the served file";
        } else {
            EXPECT_FALSE(QFileInfo::exists(destination_));
        }
        // Hidden entries are listed too, so a leftover partial folder or part file fails the check
        // even when the scene itself is right.
        const QStringList left =
            QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, result == IDOK ? QStringList{QStringLiteral("spring.png")} : QStringList{})
            << "nothing but the scene is left beside it";
    }

    // The Range header of each request in arrival order, with an empty string where none was sent.
    std::vector<std::string> Ranges() {
        std::vector<std::string> ranges;
        for (const FaultServer::Seen& seen : server_.Requests()) {
            ranges.push_back(seen.range);
        }
        return ranges;
    }
    // The address each request came in on, in arrival order; the host tests compare it against the
    // expected alternation.
    std::vector<std::string> Addresses() {
        std::vector<std::string> addresses;
        for (const FaultServer::Seen& seen : server_.Requests()) {
            addresses.push_back(seen.address);
        }
        return addresses;
    }
    // Texts of the message boxes in the order they opened, for comparing with a case's expected
    // questions.
    QStringList Questions() const {
        QStringList texts;
        for (const MessageBoxCall& call : fake_.dialogs->messageBoxes) {
            texts << call.text;
        }
        return texts;
    }

    // 50000 bytes, so each drop after 10000 bytes leaves the rest for later attempts; after three
    // drops the fourth attempt fetches the last 20000.
    const std::string body_ = Pattern(50000);
    QTemporaryDir folder_;
    QString destination_;
    FaultServer server_;
    // Its dialogs member records every message box and hands out the queued messageAnswers one per
    // box.
    FakeServices fake_;
};

// Every fault ends with the served file under its name, or with no file at all.
struct FaultCase {
    const char* name;
    // Faults are applied to requests in order, one each; once they run out, afterwards applies to
    // every further request.
    std::vector<Fault> faults;
    Fault afterwards;
    // One answer is taken for each retry question, in order.
    std::deque<int> answers;
    int result;
    QStringList questions;
    // The Range header expected on each request, one entry per request, "" where the attempt
    // started from byte 0.
    std::vector<std::string> ranges;
};

class Faults : public SceneDownloadDialogTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, EndWithTheWholeFileOrNothing) {
    const FaultCase& c = GetParam();
    // Faults, default fault and answers are all set before DoModal, because the dialog starts its
    // first attempt as soon as it runs.
    server_.QueueFaults(c.faults);
    server_.SetDefaultFault(c.afterwards);
    fake_.dialogs->messageAnswers = c.answers;
    auto dialog = MakeDialog(Url());
    const int result = dialog->DoModal();
    EXPECT_EQ(result, c.result);
    // IsComplete must agree with the result: true exactly when the dialog ended with IDOK.
    EXPECT_EQ(dialog->IsComplete(), c.result == IDOK);
    // No case asks for a stop, so a stop request here would mean a fault was taken for one.
    EXPECT_FALSE(dialog->StopRequested());
    ExpectWholeOrNothing(result);
    EXPECT_EQ(Questions(), c.questions);
    for (const MessageBoxCall& call : fake_.dialogs->messageBoxes) {
        EXPECT_EQ(call.caption, kCaption);
        EXPECT_EQ(call.flags, unsigned(MB_RETRYCANCEL | MB_ICONQUESTION));
    }
    EXPECT_EQ(Ranges(), c.ranges);
    // Lets server threads still holding a stalled answer finish before the fixture tears the
    // server down.
    server_.ReleaseStalls();
}

// The connection closes after 10000 body bytes, so the next attempt asks for bytes=10000- and,
// after a second drop, bytes=20000-.
const Fault kDrop{Fault::DropAfter, 10000};
const Fault kNone{Fault::None};

// Each case lists faults, default fault, answers, result, questions and ranges. StalledOnce stalls
// after 20000 bytes until the one-second timeout fails the attempt, so the retry resumes at
// bytes=20000-. Error pages and a missing or zero length write nothing, so every retry starts at
// "". In AlwaysFailingRetriedTwiceByTheUser the first three requests fail, the third failure asks,
// and each retry fails and asks again: five requests and three questions. In
// DroppedUntilTheUserGivesUp the third drop asks at once and the user cancels, after three
// requests.
INSTANTIATE_TEST_SUITE_P(
    SceneDownload, Faults,
    ::testing::Values(
        // Two failures are retried without a word, each resuming where the file ends.
        FaultCase{"DroppedTwice",
                  {kDrop, kDrop},
                  kNone,
                  {},
                  IDOK,
                  {},
                  {"", "bytes=10000-", "bytes=20000-"}},
        FaultCase{
            "StalledOnce", {{Fault::Stall, 20000}}, kNone, {}, IDOK, {}, {"", "bytes=20000-"}},
        FaultCase{"ErrorPagesTwice",
                  {{Fault::Status500}, {Fault::Status404}},
                  kNone,
                  {},
                  IDOK,
                  {},
                  {"", "", ""}},
        FaultCase{"LengthMissingTwice",
                  {{Fault::NoContentLength}, {Fault::NoContentLength}},
                  kNone,
                  {},
                  IDOK,
                  {},
                  {"", "", ""}},
        FaultCase{"LengthZeroTwice",
                  {{Fault::ZeroContentLength}, {Fault::ZeroContentLength}},
                  kNone,
                  {},
                  IDOK,
                  {},
                  {"", "", ""}},
        // The server ignores the range: the file starts over and still ends identical.
        FaultCase{"RangeIgnored",
                  {kDrop, {Fault::IgnoreRanges}},
                  kNone,
                  {},
                  IDOK,
                  {},
                  {"", "bytes=10000-"}},
        FaultCase{"Trickle", {{Fault::Trickle, 4000, 10}}, kNone, {}, IDOK, {}, {""}},
        // From the third failure on, every failure asks.
        FaultCase{"AlwaysFailingRetriedTwiceByTheUser",
                  {},
                  {Fault::Status500},
                  {IDRETRY, IDRETRY, IDCANCEL},
                  IDCANCEL,
                  {kRetryQuestion, kRetryQuestion, kRetryQuestion},
                  {"", "", "", "", ""}},
        FaultCase{"DroppedUntilTheUserGivesUp",
                  {},
                  kDrop,
                  {IDCANCEL},
                  IDCANCEL,
                  {kRetryQuestion},
                  {"", "bytes=10000-", "bytes=20000-"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Three drops, then an answer of IDRETRY to the question the third failure opens; the fourth
// attempt fetches the last 20000 bytes.
TEST_F(SceneDownloadDialogTest, AttemptsAlternateHostsAfterTheUrlsOwn) {
    server_.QueueFaults({kDrop, kDrop, kDrop});
    fake_.dialogs->messageAnswers = {IDRETRY};
    auto dialog = MakeDialog(Url());
    EXPECT_EQ(dialog->DoModal(), IDOK);
    EXPECT_EQ(Addresses(),
              (std::vector<std::string>{"127.0.0.1", "127.0.0.2", "127.0.0.1", "127.0.0.2"}));
    // Three attempts after the first, the last of them started by the user's retry.
    EXPECT_EQ(dialog->RetryCount(), 3);
    const std::string port = std::to_string(server_.port());
    // The alternate host is sent in the Host header together with the server's port.
    EXPECT_EQ(server_.Requests()[1].host, "127.0.0.2:" + port);
    EXPECT_EQ(server_.Requests()[0].userAgent, "ZemFrm");
    ExpectWholeOrNothing(IDOK);
}

// With both alternate hosts cleared, all three attempts use the URL's own host, here 127.0.0.2.
TEST_F(SceneDownloadDialogTest, WithoutDownloadHostsEveryAttemptUsesTheUrlsHost) {
    server_.QueueFaults({kDrop, kDrop});
    auto dialog = MakeDialog(Url(QStringLiteral("127.0.0.2")));
    dialog->SetDownloadHosts(QString(), QString());
    EXPECT_EQ(dialog->DoModal(), IDOK);
    EXPECT_EQ(Addresses(), (std::vector<std::string>{"127.0.0.2", "127.0.0.2", "127.0.0.2"}));
}

TEST_F(SceneDownloadDialogTest, DownloadHostsComeFromTheConfiguration) {
    QTemporaryDir data;
    // The trailing slash is part of the value; the folder caches are reset after setenv so that
    // folder lookups see the new data folder.
    setenv("ZEMRA_DATA_DIR", (data.path() + u"/"_qs).toLocal8Bit().constData(), 1);
    ResetFolderCaches();
    QFile config(data.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // Only the first alternate host is configured, so after the drop the second attempt goes to
    // 127.0.0.2.
    config.write("[Online]\ndownloadhost1=127.0.0.2\n");
    config.close();
    LoadSettings();

    server_.QueueFaults({kDrop});
    // Built directly rather than through MakeDialog, so no hosts are set on the dialog and those
    // from the settings apply.
    auto dialog = std::make_unique<SceneDownloadDialog>(
        fake_.services, SceneDownloadRequest{u"t"_qs, u"h"_qs, Url(), destination_});
    EXPECT_EQ(dialog->DoModal(), IDOK);
    EXPECT_EQ(Addresses(), (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));

    // Settings, the environment variable and the folder caches are reset so that later tests see
    // the default data folder again.
    ResetSettings();
    unsetenv("ZEMRA_DATA_DIR");
    ResetFolderCaches();
}

TEST_F(SceneDownloadDialogTest, AFileLargerThanTheCapIsRefused) {
    fake_.dialogs->messageAnswers = {IDCANCEL};
    auto dialog = MakeDialog(Url());
    // A cap of 49999, one byte below the served 50000, so the file is refused and the user is
    // asked whether to retry.
    dialog->SetMaxBytes(body_.size() - 1);
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    EXPECT_EQ(Questions(), QStringList{kRetryQuestion});
    ExpectWholeOrNothing(IDCANCEL);
}

TEST_F(SceneDownloadDialogTest, AStalePartialFileIsNotResumed) {
    // A crash left a partial file of some other version of the scene.
    auto probe = MakeDialog(Url());
    // A 20000-byte part file of 'x' bytes is placed where the dialog keeps its partial download.
    QDir().mkpath(QFileInfo(destination_).dir().filePath(u".partial"_qs));
    QFile stale(QFileInfo(destination_).dir().filePath(u".partial/spring.png.part"_qs));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(20000, 'x'));
    stale.close();
    EXPECT_EQ(probe->DoModal(), IDOK);
    // A single request with no Range header: the whole file was fetched again instead of resuming
    // at 20000.
    EXPECT_EQ(Ranges(), std::vector<std::string>{""});
    ExpectWholeOrNothing(IDOK);
}

// A file already at the destination makes the dialog fail and ask; the user cancels.
TEST_F(SceneDownloadDialogTest, AFileAlreadyThereIsNeverReplaced) {
    QFile mine(destination_);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    fake_.dialogs->messageAnswers = {IDCANCEL};
    auto dialog = MakeDialog(Url());
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("mine"));
    // Nothing is left behind, not even the folder for partial files.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(destination_).dir().filePath(u".partial"_qs)));
}

// A non-web scheme cannot be set up; the dialog asks with the reason, the first answer retries and
// the second cancels.
TEST_F(SceneDownloadDialogTest, ANetworkThatCannotBeSetUpIsExplainedWithARetryQuestion) {
    fake_.dialogs->messageAnswers = {IDRETRY, IDCANCEL};
    auto dialog =
        MakeDialog(QStringLiteral("ftp://127.0.0.1:%1/scenes/spring.png").arg(server_.port()));
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 2);
    for (const MessageBoxCall& call : fake_.dialogs->messageBoxes) {
        EXPECT_TRUE(call.text.startsWith(u"初始化网络失败，原因如下：\r\n"_qs))
            << call.text.toStdString();
        EXPECT_TRUE(call.text.endsWith(u"\r\n是否重试？"_qs));
        EXPECT_TRUE(call.text.contains(u"ftp://"_qs)) << "the reason names the address";
        EXPECT_EQ(call.caption, kCaption);
        EXPECT_EQ(call.flags, unsigned(MB_RETRYCANCEL | MB_ICONQUESTION));
    }
    // No request ever reached the server, since the set-up failed before connecting.
    EXPECT_TRUE(server_.Requests().empty());
    ExpectWholeOrNothing(IDCANCEL);
}

// The first attempt gets a 500 from the URL's host; the second attempt's host cannot be set up,
// and that failure asks at once rather than being retried silently.
TEST_F(SceneDownloadDialogTest, ASetUpErrorOfALaterAttemptEndsTheDialogOnCancel) {
    server_.QueueFaults({{Fault::Status500}});
    fake_.dialogs->messageAnswers = {IDCANCEL};
    auto dialog = MakeDialog(Url());
    dialog->SetDownloadHosts(QStringLiteral("bad host"), QString());
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    EXPECT_TRUE(fake_.dialogs->messageBoxes[0].text.contains(u"bad host"_qs));
    // Only the first attempt reached the server.
    EXPECT_EQ(server_.Requests().size(), 1u);
    ExpectWholeOrNothing(IDCANCEL);
}

// The ways to ask for the stop, each confirmed while the server holds the answer: the dialog
// stops the transfer without waiting for the network and leaves nothing.
struct StopWay {
    const char* name;
    void (*ask)(SceneDownloadDialog& dialog);
};

class StopWays : public SceneDownloadDialogTest, public ::testing::WithParamInterface<StopWay> {};

// Every request stalls after 20000 bytes; the long timeout leaves the stop as the only way the
// attempt can end, and the queued IDOK confirms it.
TEST_P(StopWays, ConfirmedWhileRunningStopsAndLeavesNothing) {
    server_.SetDefaultFault({Fault::Stall, 20000});
    fake_.dialogs->messageAnswers = {IDOK};
    auto dialog = MakeDialog(Url());
    dialog->SetTimeoutMs(600000);
    WhenRunning([&] {
        // The stop is asked only once an answer is being held, so the transfer is in flight when
        // the confirmation opens.
        ASSERT_TRUE(WaitFor([&] { return server_.WaitForStalls(1, 0); }));
        GetParam().ask(*dialog);
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog->StopRequested());
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].text, kStopQuestion);
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].caption, kCaption);
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].flags,
              unsigned(MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION));
    // The stall is still held after DoModal returned, which shows the dialog did not wait for the
    // network before ending.
    EXPECT_TRUE(server_.WaitForStalls(1, 0)) << "the answer was still held when the dialog ended";
    ExpectWholeOrNothing(IDCANCEL);
    // Releases the held answer so the server can shut down cleanly.
    server_.ReleaseStalls();
}

INSTANTIATE_TEST_SUITE_P(
    SceneDownload, StopWays,
    ::testing::Values(
        StopWay{"StopButton",
                [](SceneDownloadDialog& d) {
                    QWidget* button = d.control(kStopButton);
                    // Clicks the centre of the stop control with the mouse driver.
                    mouse::Click(button, button->rect().center());
                }},
        StopWay{"Escape", [](SceneDownloadDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        StopWay{"Enter", [](SceneDownloadDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        StopWay{"CloseBox",
                [](SceneDownloadDialog& d) {
                    // The close box of the skinned caption; a missing one fails the case here.
                    QWidget* close = d.CaptionButton(SkinDialog::kCloseButtonId);
                    ASSERT_NE(close, nullptr);
                    mouse::Click(close, close->rect().center());
                }}),
    [](const ::testing::TestParamInfo<StopWay>& info) { return info.param.name; });

// The stop confirmation against the end of an attempt.
struct StopRaceCase {
    const char* name;
    Fault fault;
    int answer;
    // While the confirmation is open: what the server and the dialog do meanwhile.
    void (*meanwhile)(FaultServer& server, SceneDownloadDialog& dialog);
    int result;
    bool stopRequested;
    // How many requests the server saw by the time the dialog ended.
    std::size_t requests;
};

class StopRaces : public SceneDownloadDialogTest,
                  public ::testing::WithParamInterface<StopRaceCase> {};

TEST_P(StopRaces, FollowTheConfirmationsAnswer) {
    const StopRaceCase& c = GetParam();
    server_.QueueFaults({c.fault});
    fake_.dialogs->messageAnswers = {c.answer};
    auto dialog = MakeDialog(Url());
    dialog->SetTimeoutMs(600000);
    // Runs the case's meanwhile step each time a message box opens, here only the stop
    // confirmation.
    fake_.dialogs->whileOpen = [&](const MessageBoxCall&) { c.meanwhile(server_, *dialog); };
    WhenRunning([&] {
        // Escape is pressed only after the first request arrived, so an attempt is running when
        // the confirmation opens.
        ASSERT_TRUE(WaitFor([&] { return !server_.Requests().empty(); }));
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    });
    const int result = dialog->DoModal();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialog->StopRequested(), c.stopRequested);
    EXPECT_EQ(server_.Requests().size(), c.requests);
    EXPECT_EQ(Questions(), QStringList{kStopQuestion});
    ExpectWholeOrNothing(result);
}

// Waits for the queued stall, releases it so the attempt fails, then waits until the silent retry
// has sent the second request.
void FailAndRetry(FaultServer& server, SceneDownloadDialog&) {
    server.WaitForStalls(1);
    server.ReleaseStalls();
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 2; }));
}

// The attempt completes, and the dialog handles its end, while the confirmation is open.
void Complete(FaultServer&, SceneDownloadDialog& dialog) {
    // Waits up to 20 seconds for the percentage to show 100 %, meaning the dialog has handled the
    // end of the attempt.
    ASSERT_TRUE(WaitFor([&] { return dialog.control<SkinStatic>(kPercent)->text() == u"100 %"_qs; },
                        20000));
}

INSTANTIATE_TEST_SUITE_P(
    SceneDownload, StopRaces,
    ::testing::Values(
        // Declined while an attempt fails: the silent retry goes on and completes.
        StopRaceCase{"DeclinedWhileAnAttemptFails",
                     {Fault::Stall, 20000},
                     IDCANCEL,
                     FailAndRetry,
                     IDOK,
                     false,
                     2},
        // Confirmed after a failed attempt's retry started: that retry is stopped.
        StopRaceCase{"ConfirmedWhileTheRetryRuns",
                     {Fault::Stall, 20000},
                     IDOK,
                     [](FaultServer& server, SceneDownloadDialog& dialog) {
                         // The retry also stalls, after 5000 bytes, so it is still running when
                         // the confirmation returns IDOK.
                         server.SetDefaultFault({Fault::Stall, 5000});
                         FailAndRetry(server, dialog);
                         // Waits until the retry holds its stall before the confirmation closes.
                         server.WaitForStalls(1);
                     },
                     IDCANCEL,
                     true,
                     2},
        // Declined after completion: the dialog closes at once, with the file.
        StopRaceCase{"DeclinedAfterCompletion",
                     {Fault::Trickle, 5000, 30},
                     IDCANCEL,
                     Complete,
                     IDOK,
                     false,
                     1},
        // Confirmed after completion: the file is whole, and the stop stays requested so that
        // the caller may drop it.
        StopRaceCase{
            "ConfirmedAfterCompletion", {Fault::Trickle, 5000, 30}, IDOK, Complete, IDOK, true, 1}),
    [](const ::testing::TestParamInfo<StopRaceCase>& info) { return info.param.name; });

// Midway through a slow download: the headline, the bar, the percentage and the byte counts,
// "unknown size" until the first refresh.
TEST_F(SceneDownloadDialogTest, ShowsProgressMidwayThroughASlowDownload) {
    // 3461120 bytes, large enough that the size shows in MB: 3461120 / 1048576 = 3.30 MB.
    const std::string big = Pattern(3461120);
    server_.Serve("/scenes/spring.png", big);
    // The answer stalls after 1280615 bytes: 1280615 / 3461120 = 0.37, so the percentage stops at
    // 37 %, and 1280615 / 1048576 = 1.22 MB.
    server_.SetDefaultFault({Fault::Stall, 1280615});
    fake_.dialogs->messageAnswers = {IDOK};
    auto dialog = MakeDialog(Url());
    dialog->SetTimeoutMs(600000);
    const auto text = [&](int id) { return dialog->control<SkinStatic>(id)->text(); };
    QString atStart;
    QImage shot;
    WhenRunning([&] {
        // Read as soon as the loop runs, before the first progress refresh, so the total is still
        // shown as unknown.
        atStart = text(kPercent) + u" | "_qs + text(kByteCounts);
        ASSERT_TRUE(WaitFor([&] { return text(kPercent) == u"37 %"_qs; }, 10000));
        // The picture is taken before Escape, so it shows the bar at 37 %; the queued IDOK then
        // confirms the stop and DoModal returns IDCANCEL.
        shot = dialog->grab().toImage();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);

    EXPECT_EQ(atStart, u"0 % | 已下载：0 KB / 未知大小"_qs);
    EXPECT_EQ(dialog->windowTitle(), u"下载场景"_qs);
    EXPECT_EQ(text(kHeadline), u"下载场景 spring.png，请稍候..."_qs);
    EXPECT_EQ(text(kByteCounts), u"已下载：1.22 MB / 3.30 MB"_qs);
    auto* bar = dialog->control<SkinProgress>(kProgressBar);
    EXPECT_EQ(bar->value(), 37);
    EXPECT_TRUE(bar->IsSkinned());

    // The bar is filled up to its filled width and not beyond.
    ASSERT_FALSE(shot.isNull());
    if (const char* folder = std::getenv("ZEMRA_SCREENSHOT_DIR")) {
        shot.save(QString::fromLocal8Bit(folder) + u"/scene-download.png"_qs);
    }
    // Widget positions are in logical pixels, so the origin is scaled by the picture's device
    // pixel ratio to address its pixels.
    const QPoint origin = bar->mapTo(dialog.get(), QPoint(0, 0)) * shot.devicePixelRatio();
    const int y = origin.y() + bar->height() / 2;
    const int filled = bar->FilledWidth();
    ASSERT_GT(filled, 20);
    // The middle of the filled part must differ from the middle of the unfilled part.
    EXPECT_NE(shot.pixel(origin.x() + 2 + filled / 2, y),
              shot.pixel(origin.x() + 2 + filled + (bar->width() - filled) / 2, y));
    // A quarter and three quarters of the way along the filled part must match, so the fill is
    // uniform up to its edge.
    EXPECT_EQ(shot.pixel(origin.x() + 2 + filled / 4, y),
              shot.pixel(origin.x() + 2 + filled * 3 / 4, y));
}

TEST_F(SceneDownloadDialogTest, ACompleteDownloadShowsItsEndBeforeClosing) {
    auto dialog = MakeDialog(Url());
    EXPECT_EQ(dialog->DoModal(), IDOK);
    auto* percent = dialog->control<SkinStatic>(kPercent);
    EXPECT_EQ(percent->text(), u"100 %"_qs);
    // Measured with the skin's font when it sets one, otherwise with the widget's own font.
    EXPECT_LE(QFontMetrics(percent->Look().font.value_or(percent->font()))
                  .horizontalAdvance(percent->text()),
              percent->width())
        << "the whole percentage fits its place";
    // 50000 / 1024 = 48.83, shown as 48.8 KB for both the downloaded and the total size.
    EXPECT_EQ(dialog->control<SkinStatic>(kByteCounts)->text(), u"已下载：48.8 KB / 48.8 KB"_qs);
    EXPECT_EQ(dialog->control<SkinProgress>(kProgressBar)->value(), 100);
    EXPECT_EQ(dialog->RetryCount(), 0);
    ExpectWholeOrNothing(IDOK);
}

}  // namespace
