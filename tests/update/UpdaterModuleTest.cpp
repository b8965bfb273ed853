// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>

#include "ModuleTestSupport.h"
#include "SetupServer.h"
#include "support/WaitFor.h"
#include "update/UpdatePromptDlg.h"
#include "update/UpdaterWindowLink.h"

namespace {

// Size of the setup the server delivers.
constexpr qsizetype kSetupBytes = 3 * 1024 * 1024;
// Stall tests have the server stop sending after this many bytes.
constexpr qsizetype kStallBytes = 1024 * 1024;

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // An empty array when the file cannot be opened, so a content comparison fails instead of
    // stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A port on 127.0.0.1 that nothing listens on.
quint16 ClosedPort() {
    // Lets the system assign a free local port, then closes the listener, so a connection to that
    // port is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

class UpdaterModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        module_ = BuiltModule();
        ASSERT_NE(module_, nullptr) << "the module is laid out beside the program";
        // Every test needs the check, state and download exports.
        ASSERT_TRUE(module_->HasCheck() && module_->HasState() && module_->HasDownload());
    }

    void TearDown() override {
        // Stops any download, then waits up to 10 s for each thread the test started before
        // closing its handle. A thread still running then fails the test.
        module_->StopDownload();
        for (ZmrThread* thread : threads_) {
            EXPECT_EQ(thread->wait(thread, 10000), 1);
            thread->close(thread);
        }
    }

    // Writes a settings file that points at the server's manifest and returns its path.
    QString Config() { return WriteUpdaterConfig(dir_.path(), server_.ManifestUrl()); }
    QString SetupPath() const { return dir_.filePath(u"varizure_vezed.deb"_qs); }
    // Serves a manifest for version with one improvement and runs a check. Returns true only if
    // the check finished and the state offers an update.
    bool CheckOffers(const QString& version = u"1.2.0.0"_qs) {
        server_.SetManifest(version, {u"新增场景"_qs});
        return RunCheck(*module_, Config()) && StateOf(*module_).status == ZMR_UPDATE_AVAILABLE;
    }
    ZmrThread* Download(const QString& url, StatusRecorder& recorder) {
        // A std::list never moves its elements, so each callback record passed to the module stays
        // at the same address for the whole test, even after later downloads add more.
        callbacks_.push_back(recorder.ForModule());
        ZmrThread* thread = module_->Download(url, SetupPath(), callbacks_.back());
        // A null thread means the module started nothing; only started threads are kept for
        // TearDown.
        if (thread != nullptr) {
            threads_.push_back(thread);
        }
        return thread;
    }
    bool NothingLeft() const {
        // Neither the finished setup nor its .part file remains.
        return !QFile::exists(SetupPath()) && !QFile::exists(SetupPath() + u".part"_qs);
    }

    QTemporaryDir dir_;
    std::shared_ptr<const UpdaterModule> module_;
    SetupServer server_{kSetupBytes};
    std::vector<ZmrThread*> threads_;
    std::list<ZmrDownloadCallback> callbacks_;
};

TEST_F(UpdaterModuleTest, WithoutAManifestAddressNoCheckStartsAndNothingIsAsked) {
    // If anything asked, the server would offer 9.0.
    server_.SetManifest(u"9.0"_qs, {});
    const QString url = server_.ManifestUrl();
    const struct {
        const char* name;
        QByteArray config;
    } cases[] = {
        {"no settings file", QByteArray()},
        {"no [Updater] section", "[Sound]\nSoundSwitch=1\n"},
        {"key in another section", "[Online]\nmanifest=" + url.toUtf8() + "\n"},
        {"empty key", "[Updater]\nmanifest=\n"},
        {"not a web address", "[Updater]\nmanifest=file:///etc/hostname\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        QString configPath;
        if (!each.config.isNull()) {
            configPath = dir_.filePath(u"config.ini"_qs);
            QFile file(configPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(each.config);
        }
        CheckedReceiver window;
        UpdaterWindowLink link(&window, u"1.0.0.1"_qs, configPath);
        // Each case has no usable manifest address, so Check returns false.
        EXPECT_FALSE(module_->Check(link.ForModule()));
    }
    // No case sent any request to the server.
    EXPECT_TRUE(server_.Server().Requests().empty());
}

TEST_F(UpdaterModuleTest, OffersANewerVersionWithItsTextsInTheRecord) {
    server_.SetManifest(u"1.2.0.0"_qs, {u"新增十个场景"_qs, u"启动更快"_qs}, u"notes/1.2.html"_qs);
    ASSERT_TRUE(RunCheck(*module_, Config()));
    // Exactly one request, for the manifest's path.
    ASSERT_EQ(server_.Server().Requests().size(), 1u);
    EXPECT_EQ(server_.Server().Requests()[0].target, "/manifest.txt");

    const ZmrUpdateInfo info = StateOf(*module_);
    EXPECT_EQ(info.size, 4240u);
    EXPECT_EQ(info.status, ZMR_UPDATE_AVAILABLE);
    EXPECT_EQ(UpdateInfoText(info.version), u"1.2.0.0"_qs);
    EXPECT_EQ(UpdateInfoText(info.improvements), u"新增十个场景\\n启动更快"_qs);
    // Addresses come resolved against the manifest's own.
    EXPECT_EQ(UpdateInfoText(info.setupUrl), server_.SetupUrl());
    EXPECT_EQ(UpdateInfoText(info.detailsUrl), server_.Server().Url(u"/notes/1.2.html"_qs));
    // Bytes 4..7 and 12..535 are not the program's: the module leaves them zero.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    EXPECT_TRUE(std::all_of(bytes + 4, bytes + 8, [](unsigned char b) { return b == 0; }));
    // bytes + 536 is one past byte 535.
    EXPECT_TRUE(std::all_of(bytes + 12, bytes + 536, [](unsigned char b) { return b == 0; }));
}

TEST_F(UpdaterModuleTest, AWindowGoneBeforeTheCheckEndsHearsNothing) {
    server_.SetManifest(u"1.2"_qs, {});
    // A second server that answers the manifest only when the test lets it.
    std::mutex lock;
    std::condition_variable released;
    bool answer = false;
    LoopbackServer slow;
    // The handler blocks until answer is set, so the check is still waiting on the manifest when
    // the link below is destroyed.
    slow.OnGet([&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock<std::mutex> guard(lock);
        released.wait(guard, [&] { return answer; });
        response.set_content(ReadFile(dir_.filePath(u"manifest.txt"_qs)).toStdString(),
                             "text/plain");
    });
    {
        QFile manifest(dir_.filePath(u"manifest.txt"_qs));
        ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
        manifest.write("[update]\nversion=1.3\nsetup=s.deb\nsize=1\nsha256=" + QByteArray(64, 'a'));
    }
    CheckedReceiver window;
    {
        // The link lives only in this block, so it is gone before the server answers.
        UpdaterWindowLink link(&window, u"1.0.0.1"_qs,
                               WriteUpdaterConfig(dir_.path(), slow.Url(u"/manifest.txt"_qs)));
        ASSERT_TRUE(module_->Check(link.ForModule()));
        // Waits until the slow server has received the request.
        ASSERT_TRUE(slow.WaitForRequests(1, 10000));
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        answer = true;
    }
    // Releasing the handler lets the check finish, and the state then shows version 1.3, proving
    // the check ran to its end.
    released.notify_all();
    ASSERT_TRUE(WaitFor([&] { return UpdateInfoText(StateOf(*module_).version) == u"1.3"_qs; }));
    QTest::qWait(50);
    // Even 50 ms after the check finished, the window whose link was destroyed got no notice.
    EXPECT_EQ(window.checked, 0);
}

TEST_F(UpdaterModuleTest, VersionsNotNewerAndBrokenManifestsOfferNothing) {
    const QByteArray hash(64, 'a');
    const struct {
        const char* name;
        QString program;
        QString version;  // a manifest of this version, or
        QByteArray text;  // this text as it stands
    } cases[] = {
        {"the same version", u"1.0.0.1"_qs, u"1.0.0.1"_qs, {}},
        {"an older version", u"1.0.0.1"_qs, u"0.9.9.9"_qs, {}},
        {"equal with fewer parts", u"1.2.0.0"_qs, u"1.2"_qs, {}},
        {"an error page", u"1.0.0.1"_qs, {}, "<html><body>Not here</body></html>"},
        {"no hash", u"1.0.0.1"_qs, {}, "[update]\nversion=2.0\nsetup=setup.deb\nsize=10\n"},
        {"an ftp setup",
         u"1.0.0.1"_qs,
         {},
         "[update]\nversion=2.0\nsetup=ftp://127.0.0.1/s\nsize=1\nsha256=" + hash},
        {"empty", u"1.0.0.1"_qs, {}, ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A newer version first, so that each case shows it replaces the offer.
        ASSERT_TRUE(CheckOffers());
        if (!each.version.isEmpty()) {
            server_.SetManifest(each.version, {u"x"_qs});
        } else {
            server_.SetManifestText(each.text);
        }
        // The check uses each case's program version.
        ASSERT_TRUE(RunCheck(*module_, Config(), each.program));
        // Status 0 and an empty version: the earlier offer is replaced, not kept.
        EXPECT_EQ(StateOf(*module_).status, 0);
        EXPECT_EQ(UpdateInfoText(StateOf(*module_).version), QString());
    }
    // A missing manifest is a finished check too.
    ASSERT_TRUE(CheckOffers());
    ASSERT_TRUE(
        RunCheck(*module_, WriteUpdaterConfig(dir_.path(), server_.Server().Url(u"/none"_qs))));
    EXPECT_EQ(StateOf(*module_).status, 0);
}

TEST_F(UpdaterModuleTest, DownloadsTheOfferedSetupReportingEachStep) {
    ASSERT_TRUE(CheckOffers());
    StatusRecorder recorder;
    ZmrThread* thread = Download(server_.SetupUrl(), recorder);
    ASSERT_NE(thread, nullptr);
    // wait returns 1 once the thread has ended within 20 s.
    ASSERT_EQ(thread->wait(thread, 20000), 1);

    const std::vector<StatusRecorder::Status> statuses = recorder.Statuses();
    // At least connecting, begin, one progress report and end.
    ASSERT_GE(statuses.size(), 4u);
    EXPECT_EQ(statuses.front().code, ZMR_STATUS_CONNECTING);
    EXPECT_EQ(statuses[1].code, ZMR_STATUS_BEGIN_DOWNLOAD);
    EXPECT_EQ(statuses.back().code, ZMR_STATUS_END_DOWNLOAD);
    int received = 0;
    // Every report between begin and end is progress that never goes down, with the setup's size
    // as the total. The last one reaches the full size.
    for (size_t i = 2; i + 1 < statuses.size(); ++i) {
        ASSERT_EQ(statuses[i].code, ZMR_STATUS_DOWNLOADING) << i;
        EXPECT_GE(statuses[i].progress, received);
        EXPECT_EQ(statuses[i].progressMax, kSetupBytes);
        received = statuses[i].progress;
    }
    EXPECT_EQ(received, kSetupBytes);
    EXPECT_EQ(ReadFile(SetupPath()), server_.Setup());
    EXPECT_FALSE(QFile::exists(SetupPath() + u".part"_qs));
}

TEST_F(UpdaterModuleTest, ASetupThatDiffersFromTheManifestIsDeletedAndReportedFailed) {
    const struct {
        const char* name;
        bool tampered;
        qsizetype statedBytes;  // the size the manifest states
    } cases[] = {
        {"one byte changed", true, kSetupBytes},
        {"longer than stated", false, kSetupBytes - 1},
        {"shorter than stated", false, kSetupBytes + 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        server_.StateSize(each.statedBytes);
        server_.SetManifest(u"1.2"_qs, {});
        server_.ServeTampered(each.tampered);
        ASSERT_TRUE(RunCheck(*module_, Config()));
        ASSERT_EQ(StateOf(*module_).status, ZMR_UPDATE_AVAILABLE);
        // A file left by an earlier attempt does not survive either.
        QFile stale(SetupPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("old");
        stale.close();

        StatusRecorder recorder;
        ZmrThread* thread = Download(server_.SetupUrl(), recorder);
        ASSERT_NE(thread, nullptr);
        ASSERT_EQ(thread->wait(thread, 20000), 1);
        // The download ends in failure and never reports its end, and neither the stale file nor a
        // partial one is left.
        EXPECT_EQ(recorder.Codes().back(), ZMR_STATUS_FAILED);
        EXPECT_FALSE(recorder.Saw(ZMR_STATUS_END_DOWNLOAD));
        EXPECT_TRUE(NothingLeft());
    }
}

TEST_F(UpdaterModuleTest, AnUnreachableHostIsReportedAsNoNetwork) {
    // A setup address on a local port that refuses connections.
    const QString setup = u"http://127.0.0.1:%1/setup.deb"_qs.arg(ClosedPort());
    server_.SetManifest(u"1.2"_qs, {}, QString(), setup);
    ASSERT_TRUE(RunCheck(*module_, Config()));
    ASSERT_EQ(UpdateInfoText(StateOf(*module_).setupUrl), setup);

    StatusRecorder recorder;
    ZmrThread* thread = Download(setup, recorder);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(thread->wait(thread, 30000), 1);
    // Exactly two reports: connecting, then no network.
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{ZMR_STATUS_CONNECTING, ZMR_STATUS_NO_NETWORK}));
    EXPECT_TRUE(NothingLeft());
}

TEST_F(UpdaterModuleTest, OnlyTheOfferedAddressIsEverFetched) {
    ASSERT_TRUE(CheckOffers());
    StatusRecorder recorder;
    // Another path on the same server as the offered setup. A thread is still returned, but it
    // ends in failure without any request for that path.
    ZmrThread* thread = Download(server_.Server().Url(u"/other.deb"_qs), recorder);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(thread->wait(thread, 10000), 1);
    EXPECT_EQ(recorder.Codes().back(), ZMR_STATUS_FAILED);
    EXPECT_EQ(server_.Server().Requests().size(), 1u) << "the manifest alone";
    EXPECT_TRUE(NothingLeft());
}

TEST_F(UpdaterModuleTest, StopEndsAStalledDownloadAtOnceLeavingNothing) {
    ASSERT_TRUE(CheckOffers());
    // The server stops sending after 1 MB and holds the connection.
    server_.StallAfter(kStallBytes);
    StatusRecorder recorder;
    ZmrThread* thread = Download(server_.SetupUrl(), recorder);
    ASSERT_NE(thread, nullptr);
    // Waits until the last report shows exactly kStallBytes received.
    ASSERT_TRUE(WaitFor([&] {
        const auto statuses = recorder.Statuses();
        return !statuses.empty() && statuses.back().progress == kStallBytes;
    }));
    // One download at a time.
    StatusRecorder second;
    // While one download runs, a second one is refused with null.
    EXPECT_EQ(Download(server_.SetupUrl(), second), nullptr);

    QElapsedTimer clock;
    clock.start();
    // True because a download was running. The time until the thread ends is recorded as the
    // stopMs property.
    EXPECT_TRUE(module_->StopDownload());
    const size_t reported = recorder.Statuses().size();
    ASSERT_EQ(thread->wait(thread, 10000), 1);
    RecordProperty("stopMs", int(clock.elapsed()));
    EXPECT_EQ(recorder.Statuses().size(), reported) << "no status after the stop";
    EXPECT_TRUE(NothingLeft());
    // With the thread ended, a second stop returns false.
    EXPECT_FALSE(module_->StopDownload()) << "nothing runs any more";
}

TEST_F(UpdaterModuleTest, AClosedHandleGetsNoCallsWhileItsThreadFinishesAlone) {
    ASSERT_TRUE(CheckOffers());
    server_.StallAfter(kStallBytes);
    StatusRecorder recorder;
    ZmrThread* thread = Download(server_.SetupUrl(), recorder);
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(WaitFor([&] { return recorder.Saw(ZMR_STATUS_DOWNLOADING); }));
    // Removed from threads_ so TearDown neither waits on nor closes a handle already closed here.
    threads_.clear();
    thread->close(thread);
    // From here on, the recorder notes any call it still receives.
    recorder.MarkClosed();
    server_.Resume();
    // The thread goes on and puts the verified file in place, telling nobody.
    EXPECT_TRUE(WaitFor([&] { return ReadFile(SetupPath()) == server_.Setup(); }, 20000));
    // Its end frees the module for the next download.
    StatusRecorder probe;
    ZmrThread* next = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        // Retries until the module accepts a new download, which happens once the closed thread
        // has ended. Port 1 on the loopback address serves only as an address to try.
        next = Download(u"http://127.0.0.1:1/none"_qs, probe);
        return next != nullptr;
    }));
    ASSERT_EQ(next->wait(next, 10000), 1);
    // No callback reached the recorder after its handle was closed.
    EXPECT_FALSE(recorder.CalledAfterClose());
}

}  // namespace
