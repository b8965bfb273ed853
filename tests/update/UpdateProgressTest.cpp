// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>

#include "ModuleTestSupport.h"
#include "base/Folders.h"
#include "resources/TemplateUpdateProgress.h"
#include "support/FakeServices.h"
#include "support/WaitFor.h"
#include "ui/controls/MouseDriver.h"
#include "ui/controls/SkinProgress.h"
#include "ui/controls/SkinStatic.h"
#include "update/UpdateProgressDlg.h"

namespace {

using namespace UpdateProgressIds;

// One megabyte in bytes, the unit the window uses for its progress text; for example, 3 *
// kMegabyte received is shown as 3.00 MB.
constexpr int kMegabyte = 1024 * 1024;

// A module whose download thread does what the test says: it reports through the window's
// callback when the test calls Report, and ends when the test sets `ended`.
struct FakeDownload {
    // A copy of the callback record the window hands to the download export. Report calls its
    // OnStatus with its own context, so the test's reports reach the window the same way a
    // module's reports would.
    ZmrDownloadCallback callback{};
    QString url;
    QString path;
    // FakeWait returns 1 only once this is true. Until the test sets it, the window sees the
    // download thread as still running.
    std::atomic<bool> ended{false};
    // The number of calls to the stop export. closes counts calls to the fake thread's close
    // entry, that is, how many times the window gave the handle back.
    int stops = 0;
    int closes = 0;

    void Report(int progress, int progressMax, int status) {
        callback.OnStatus(callback.context, progress, progressMax, status);
    }
};

// The exports are plain function pointers with no context argument, so they reach the current
// test's state through this global. SetUp points it at the fixture's download_ and TearDown clears
// it, so an export called outside a test would dereference null.
FakeDownload* fakeDownload = nullptr;

// Answers at once and ignores the requested timeout: 1 once the test has set ended, otherwise 0.
int FakeWait(ZmrThread*, std::uint32_t) {
    return fakeDownload->ended ? 1 : 0;
}

void FakeClose(ZmrThread*) {
    ++fakeDownload->closes;
}

// One static thread object serves every test. Its wait and close entries act on whichever
// FakeDownload fakeDownload points to at the time.
ZmrThread fakeThread{&FakeWait, &FakeClose};

// Stands in for the module's download entry. It copies the callback record, so the caller's record
// need not outlive the call, keeps the address and target path for checks, and always returns the
// same fake thread. The first argument is ignored.
ZmrThread* FakeDownloadExport(int, const ZmrChar* url, const ZmrChar* path,
                              const ZmrDownloadCallback* callback) {
    fakeDownload->callback = *callback;
    fakeDownload->url = QString::fromUtf16(url);
    fakeDownload->path = QString::fromUtf16(path);
    return &fakeThread;
}

// Counts the stop call and always reports success with 1.
int FakeStopExport(int) {
    ++fakeDownload->stops;
    return 1;
}

// Message boxes that can let something happen while they are open.
class OpenBoxDialogs : public FakeDialogs {
  public:
    // When a test has set whileOpen, it runs once, before the box's answer is returned, so events
    // can arrive while the question is still open. std::exchange clears it before the call, so it
    // never fires for a later box, even one it opens itself.
    int MessageBox(QWidget* owner, const QString& text, const QString& caption,
                   unsigned flags) override {
        if (whileOpen) {
            std::exchange(whileOpen, nullptr)();
        }
        return FakeDialogs::MessageBox(owner, text, caption, flags);
    }
    std::function<void()> whileOpen;
};

class UpdateProgressTest : public ::testing::Test {
  protected:
    // Loads the skin once for the whole suite; every window built here needs it.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadBuiltSkin()); }

    void SetUp() override {
        ASSERT_TRUE(dataDir_.isValid());
        // Points the data folder at a fresh temporary folder for this test. ResetFolderCaches is
        // called after the variable changes, and again in TearDown after it is removed, so folder
        // lookups do not keep another test's location.
        setenv("ZEMRA_DATA_DIR", dataDir_.path().toLocal8Bit().constData(), 1);
        ResetFolderCaches();
        fakeDownload = &download_;
        // The fixture keeps a raw pointer while ownership moves into the services. Tests read
        // messageBoxes and queue answers through it, and it stays valid as long as fake_ lives.
        auto dialogs = std::make_unique<OpenBoxDialogs>();
        dialogs_ = dialogs.get();
        fake_.services.dialogs = std::move(dialogs);
    }

    void TearDown() override {
        // window_ is a QPointer, so if the window has already deleted itself, data() is null and
        // this delete does nothing.
        delete window_.data();
        fakeDownload = nullptr;
        unsetenv("ZEMRA_DATA_DIR");
        ResetFolderCaches();
    }

    // The window on screen with its download started, from a module with these exports.
    CUpdateProgressDlg* Open(const QString& downloadUrl = u"https://h/zemra_1.2_amd64.deb"_qs,
                             bool withDownload = true) {
        // Without withDownload, the exports lack a download entry, which the window reports as a
        // missing module.
        UpdaterModule::Exports exports;
        if (withDownload) {
            exports.download = &FakeDownloadExport;
        }
        exports.stopDownload = &FakeStopExport;
        // The third argument gives the setup address, the details page that the details link
        // opens, and the version shown in the heading.
        window_ =
            new CUpdateProgressDlg(fake_.services, std::make_shared<const UpdaterModule>(exports),
                                   {downloadUrl, u"https://h/1.2.html"_qs, u"1.2.0.0"_qs});
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.data()));
        // Start runs only after the window is exposed. By the time Open returns, the download
        // export has been called, so download_.url and path are already set.
        window_->Start();
        return window_;
    }
    QString Text(int id) const { return window_->control<SkinStatic>(id)->text(); }
    SkinProgress* Bar() const { return window_->control<SkinProgress>(kProgressBar); }
    // Reports from the module's side and waits until the window has handled the message.
    void Report(int progress, int progressMax, int status) {
        download_.Report(progress, progressMax, status);
        // Delivers events posted to the window, so a status the callback posted is handled before
        // the test reads the controls.
        QCoreApplication::sendPostedEvents(window_.data());
    }
    void ClickCancel() {
        QWidget* cancel = window_->control(kCancelButton);
        // Clicks the centre through the mouse driver, so the button sees a real press and release.
        mouse::Click(cancel, cancel->rect().center());
    }

    QTemporaryDir dataDir_;
    FakeServices fake_;
    OpenBoxDialogs* dialogs_ = nullptr;
    FakeDownload download_;
    // A QPointer, so tests can see the window delete itself on closing by checking
    // window_.isNull().
    QPointer<CUpdateProgressDlg> window_;
};

TEST_F(UpdateProgressTest, ShowsEachStatusAndTheProgressInBytesMegabytesAndPerCent) {
    Open();
    EXPECT_EQ(window_->windowTitle(), u"升级进度"_qs);
    EXPECT_EQ(Text(kHeading), u"正在升级到 1.2.0.0 版本中..."_qs);
    EXPECT_EQ(Text(kFallbackHint), u"如果升级失败，请点击以下链接下载最新版本Zemra拍照"_qs);
    EXPECT_EQ(Text(kDetailsLink), u"升级到Zemra拍照最新版本"_qs);
    EXPECT_EQ(download_.url, u"https://h/zemra_1.2_amd64.deb"_qs);
    EXPECT_EQ(download_.path, GetTempFolder() + u"varizure_vezed.deb"_qs);
    // No range before the first progress report.
    EXPECT_EQ(Bar()->maximum(), 0);

    Report(0, 0, ZMR_STATUS_CONNECTING);
    EXPECT_EQ(Text(kStatus), u"正在连接，请稍侯..."_qs);
    Report(0, 0, ZMR_STATUS_BEGIN_DOWNLOAD);
    EXPECT_EQ(Text(kStatus), u"开始下载..."_qs);
    Report(0, 0, 3);  // not a status the window knows
    EXPECT_EQ(Text(kStatus), u"开始下载..."_qs);

    // A first report of 0 bytes leaves the bar at 0, so the next report sets the range again.
    Report(0, 5 * kMegabyte, ZMR_STATUS_DOWNLOADING);
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_EQ(Text(kStatus), u"已下载 0%"_qs);
    // 3 MB of 12 MB: the bar takes 12 * 1048576 as its maximum and 3 * 1048576 as its value, and
    // 3/12 gives 25%.
    Report(3 * kMegabyte, 12 * kMegabyte, ZMR_STATUS_DOWNLOADING);
    EXPECT_EQ(Bar()->maximum(), 12 * kMegabyte);
    EXPECT_EQ(Bar()->value(), 3 * kMegabyte);
    EXPECT_EQ(Text(kMegabytes), u"已经下载 3.00 MB，总共 12.00 MB。"_qs);
    EXPECT_EQ(Text(kStatus), u"已下载 25%"_qs);
    // A quarter of the inside of the bar is filled.
    const int inside = Bar()->width() - 4;
    // A pixel either way is allowed, since inside / 4 drops any remainder.
    EXPECT_NEAR(Bar()->FilledWidth(), inside / 4, 1);
    // (12 MB - 1) / 12 MB is 99.99...%, shown as 99%. The per cent is truncated, so it cannot read
    // 100 before the download is complete.
    Report(12 * kMegabyte - 1, 12 * kMegabyte, ZMR_STATUS_DOWNLOADING);
    EXPECT_EQ(Text(kStatus), u"已下载 99%"_qs);
    // Progress reports alone leave the window open.
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(UpdateProgressTest, AnUnknownTotalShowsTheMegabytesWithoutAPerCent) {
    Open();
    // A total of 0 means the total is unknown, so only the received amount is written.
    Report(2 * kMegabyte, 0, ZMR_STATUS_DOWNLOADING);
    EXPECT_EQ(Text(kMegabytes), u"已经下载 2.00 MB。"_qs);
    EXPECT_EQ(Text(kStatus), u"已下载"_qs);
    // With no total there is no fraction to show, so the bar stays empty.
    EXPECT_EQ(Bar()->FilledWidth(), 0);
    // Received is unsigned: past 2 GB it still counts up.
    Report(int(3221225472u), -1, ZMR_STATUS_DOWNLOADING);
    // 3221225472 is 3 * 1024 * 1048576. As an int it is negative, but read unsigned it gives
    // 3072.00 MB. A total of -1 is shown like an unknown total.
    EXPECT_EQ(Text(kMegabytes), u"已经下载 3072.00 MB。"_qs);
}

TEST_F(UpdateProgressTest, WhenCompleteTheSetupStartsAndTheWindowCloses) {
    // A package is handed to the shell to open. An AppImage, even one whose address ends in a
    // query string, is saved under an .AppImage name, made executable for its owner and started
    // directly.
    const struct {
        const char* name;
        QString url;
        bool runsItself;
    } cases[] = {
        {"package", u"https://h/zemra_1.2_amd64.deb"_qs, false},
        {"AppImage", u"https://h/Zemra-1.2-x86_64.AppImage?from=site"_qs, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The shell's records are cleared, so each case checks only its own calls.
        fake_.shell->opened.clear();
        fake_.shell->started.clear();
        Open(each.url);
        // The fake module writes nothing, so an empty file is created at the download path for the
        // window to open or mark executable at the end.
        QFile setup(download_.path);
        ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
        setup.close();
        Report(0, 0, ZMR_STATUS_END_DOWNLOAD);
        if (each.runsItself) {
            EXPECT_EQ(download_.path, GetTempFolder() + u"varizure_vezed.AppImage"_qs);
            EXPECT_EQ(fake_.shell->started, QList<QStringList>{{download_.path}});
            EXPECT_TRUE(QFile::permissions(download_.path) & QFile::ExeOwner);
        } else {
            EXPECT_EQ(fake_.shell->opened, QStringList{download_.path});
        }
        // After starting the setup, the window deletes itself; WaitFor polls until the QPointer
        // turns null.
        EXPECT_TRUE(WaitFor([&] { return window_.isNull(); }));
        EXPECT_EQ(download_.closes, 1) << "the thread's handle is given back";
        // download_ is shared by both cases, so the count is reset for the next one.
        download_.closes = 0;
    }
    // Neither kind of setup raises a message box.
    EXPECT_TRUE(dialogs_->messageBoxes.isEmpty());
}

TEST_F(UpdateProgressTest, ASetupThatCannotBeStartedLeavesTheWindowSayingWhereItIs) {
    // The fake shell now fails both to open and to start files.
    fake_.shell->succeed = false;
    Open();
    Report(0, 0, ZMR_STATUS_END_DOWNLOAD);
    // Lets any deferred close run before the test checks that the window is still there.
    QCoreApplication::processEvents();
    ASSERT_FALSE(window_.isNull());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(Text(kStatus), u"无法启动安装程序"_qs);
    // The heading now contains the path of the downloaded setup.
    EXPECT_TRUE(Text(kHeading).contains(download_.path));
}

TEST_F(UpdateProgressTest, NoNetworkIsShownAndThenTheWindowCloses) {
    Open();
    Report(0, 0, ZMR_STATUS_CONNECTING);
    Report(0, 0, ZMR_STATUS_NO_NETWORK);
    EXPECT_EQ(Text(kStatus), u"没有网络连接！"_qs);
    EXPECT_TRUE(window_->isVisible());
    // Waits up to 10000 ms for the window to close by itself, with no box shown and nothing
    // opened.
    EXPECT_TRUE(WaitFor([&] { return window_.isNull(); }, 10000));
    EXPECT_TRUE(dialogs_->messageBoxes.isEmpty());
    EXPECT_TRUE(fake_.shell->opened.isEmpty());
}

TEST_F(UpdateProgressTest, AFailureIsToldAndTheWindowStaysForTheLinkOrCancel) {
    Open();
    // A failed download raises an information box with only an OK button.
    Report(0, 0, ZMR_STATUS_FAILED);
    ASSERT_EQ(dialogs_->messageBoxes.size(), 1);
    EXPECT_EQ(dialogs_->messageBoxes[0].text, u"下载失败， 请到Zemra官方网站重新下载!"_qs);
    EXPECT_EQ(dialogs_->messageBoxes[0].caption, u"温馨提示"_qs);
    EXPECT_EQ(dialogs_->messageBoxes[0].flags, unsigned(MB_OK | MB_ICONINFORMATION));
    // After the box, the window stays open for the link or for Cancel.
    QCoreApplication::processEvents();
    ASSERT_FALSE(window_.isNull());
    EXPECT_TRUE(window_->isVisible());

    auto* link = window_->control<SkinStatic>(kDetailsLink);
    // The link opens the details page given in Open, not the setup address.
    mouse::Click(link, link->rect().center());
    EXPECT_EQ(fake_.shell->opened, QStringList{u"https://h/1.2.html"_qs});
}

TEST_F(UpdateProgressTest, WithoutTheDownloadExportItSaysTheModuleIsMissingAndCloses) {
    // The module lacks a download entry, so the window says so at Start and then closes.
    Open(u"https://h/zemra_1.2_amd64.deb"_qs, false);
    ASSERT_EQ(dialogs_->messageBoxes.size(), 1);
    EXPECT_EQ(dialogs_->messageBoxes[0].text, u"升级模块丢失， 请到Zemra官方网站重新下载！"_qs);
    EXPECT_EQ(dialogs_->messageBoxes[0].caption, u"温馨提示"_qs);
    EXPECT_EQ(dialogs_->messageBoxes[0].flags, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_TRUE(WaitFor([&] { return window_.isNull(); }));
}

TEST_F(UpdateProgressTest, CancellingAsksFirstAndNoLeavesTheDownloadRunning) {
    Open();
    // Three ways to quit are tried: the Cancel button, closing the window and Escape. Each asks
    // the same question.
    ClickCancel();
    window_->close();  // the close box asks the same
    QTest::keyClick(window_.data(), Qt::Key_Escape);
    ASSERT_EQ(dialogs_->messageBoxes.size(), 3);
    for (const MessageBoxCall& call : dialogs_->messageBoxes) {
        EXPECT_EQ(call.text, u"您确定要退出升级程序？"_qs);
        EXPECT_EQ(call.caption, u"温馨提示"_qs);
        // MB_DEFBUTTON2 makes the second button, No, the default.
        EXPECT_EQ(call.flags, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    }
    // With no answer queued, none of the three questions ends in quitting: the stop export is
    // never called and the window stays.
    QCoreApplication::processEvents();
    ASSERT_FALSE(window_.isNull());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(download_.stops, 0);
    // The download keeps reporting: 1 MB of 4 MB shows 25%.
    Report(kMegabyte, 4 * kMegabyte, ZMR_STATUS_DOWNLOADING);
    EXPECT_EQ(Text(kStatus), u"已下载 25%"_qs);
}

TEST_F(UpdateProgressTest, YesStopsTheDownloadAndClosesOnceItsThreadHasEnded) {
    Open();
    // An empty setup file at the download path. Quitting with Yes must remove it.
    QFile setup(download_.path);
    ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
    setup.close();
    // The answer the next message box returns.
    dialogs_->messageAnswers = {IDYES};
    ClickCancel();
    // Yes stops the download once and hides the window at once, but the window is deleted only
    // after the thread has ended.
    EXPECT_EQ(download_.stops, 1);
    EXPECT_FALSE(window_->isVisible());
    // A late report changes nothing once the user has said to quit.
    Report(0, 0, ZMR_STATUS_END_DOWNLOAD);
    // Gives the window 50 ms of events. It still exists because FakeWait keeps returning 0.
    QTest::qWait(50);
    ASSERT_FALSE(window_.isNull()) << "the thread still runs";
    // Once the thread ends, the window finishes closing, gives the handle back exactly once and
    // opens no setup.
    download_.ended = true;
    EXPECT_TRUE(WaitFor([&] { return window_.isNull(); }));
    EXPECT_EQ(download_.closes, 1);
    EXPECT_TRUE(fake_.shell->opened.isEmpty());
    EXPECT_FALSE(QFile::exists(download_.path)) << "nothing the user said no to is left";
}

TEST_F(UpdateProgressTest, AThreadThatDoesNotEndIsLeftToTheModuleAfterTheLimit) {
    Open();
    // Shortens how long the window waits for a stopped thread. After 300 ms it closes anyway and
    // gives the handle back, even though ended is still false.
    window_->SetStopWaitLimitMs(300);
    dialogs_->messageAnswers = {IDYES};
    ClickCancel();
    EXPECT_TRUE(WaitFor([&] { return window_.isNull(); }));
    EXPECT_FALSE(download_.ended);
    EXPECT_EQ(download_.closes, 1);
}

TEST_F(UpdateProgressTest, AnEndThatArrivesWhileTheQuestionIsOpenWaitsForTheAnswer) {
    // In both cases the end and the thread's finish arrive while the question is open. With No the
    // window then opens the setup once; with Yes it opens nothing. It closes either way.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "No" : "Yes");
        fake_.shell->opened.clear();
        // The previous iteration left ended true, so it is reset for this one.
        download_.ended = false;
        Open();
        dialogs_->messageAnswers = {answer};
        // Runs inside MessageBox, before the answer comes back. It reports the end, marks the
        // thread ended and delivers the posted events.
        dialogs_->whileOpen = [this] {
            download_.Report(0, 0, ZMR_STATUS_END_DOWNLOAD);
            download_.ended = true;
            QCoreApplication::sendPostedEvents(window_.data());
        };
        ClickCancel();
        EXPECT_TRUE(WaitFor([&] { return window_.isNull(); }));
        EXPECT_EQ(fake_.shell->opened.size(), answer == IDNO ? 1 : 0);
    }
}

}  // namespace
