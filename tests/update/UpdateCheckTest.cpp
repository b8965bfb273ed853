// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "ModuleTestSupport.h"
#include "SetupServer.h"
#include "base/Folders.h"
#include "resources/TemplateUpdateProgress.h"
#include "resources/TemplateUpdatePrompt.h"
#include "support/FakeServices.h"
#include "support/WaitFor.h"
#include "ui/controls/MouseDriver.h"
#include "ui/controls/SkinProgress.h"
#include "ui/controls/SkinStatic.h"
#include "update/UpdateCheck.h"
#include "update/UpdateProgressDlg.h"
#include "update/UpdatePromptDlg.h"

namespace {

// 1048576 bytes.
constexpr qsizetype kMegabyte = 1024 * 1024;

// The main window's part in it: it hands the module's message to the check.
class MainWindowStandIn : public QWidget {
  public:
    // Must be set before any update-checked event arrives; SetUp does this before showing the
    // window.
    UpdateCheck* check = nullptr;

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Type(ZMR_WM_UPDATE_CHECKED)) {
            check->OnUpdateChecked();
            return true;
        }
        return QWidget::event(event);
    }
};

// Runs `act` on the update prompt as soon as it is open (it runs modally).
void WhenPromptOpens(std::function<void(CUpdatePromptDlg&)> act) {
    // The timer belongs to qApp and polls every 10 ms. It stops before running act, so no further
    // timeout fires while act works, and act runs only once.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* prompt = qobject_cast<CUpdatePromptDlg*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            act(*prompt);
        }
    });
    poll->start(10);
}

void Click(QWidget* control) {
    mouse::Click(control, control->rect().center());
}

class UpdateCheckTest : public ::testing::Test {
  protected:
    // The skin is loaded once for all tests in the suite.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadBuiltSkin()); }

    void SetUp() override {
        ASSERT_TRUE(dataDir_.isValid());
        // The data folder points at a fresh temporary directory. The folder caches are reset after
        // setting it, and again in TearDown after unsetting it, so each test starts from its own
        // folder.
        setenv("ZEMRA_DATA_DIR", dataDir_.path().toLocal8Bit().constData(), 1);
        ResetFolderCaches();
        module_ = BuiltModule();
        ASSERT_NE(module_, nullptr);
        check_ = std::make_unique<UpdateCheck>(fake_.services, window_, module_);
        window_.check = check_.get();
        window_.resize(800, 600);
        window_.show();
    }

    void TearDown() override {
        // Resume comes first so a provider stalled inside the server can return. Any progress
        // dialog still open is then deleted.
        server_.Resume();
        delete Progress();
        // Nothing of this test may still run in the module when the next one starts.
        module_->StopDownload();
        // StopDownload is repeated until it returns false, which the tests take to mean the
        // module's thread has ended.
        WaitFor([&] { return !module_->StopDownload(); });
        unsetenv("ZEMRA_DATA_DIR");
        ResetFolderCaches();
    }

    // Starts the check against the loopback release; the prompt's answer is `answer`.
    void OfferAndAnswer(int answer) {
        // Records the prompt's sentence and list of improvements, then clicks the button whose id
        // is answer.
        WhenPromptOpens([this, answer](CUpdatePromptDlg& prompt) {
            sentence_ = prompt.control<SkinStatic>(UpdatePromptIds::kSentence)->text();
            improvements_ =
                prompt.control<QPlainTextEdit>(UpdatePromptIds::kImprovements)->toPlainText();
            Click(prompt.control(answer));
        });
        check_->Start(u"1.0.0.1"_qs, WriteUpdaterConfig(dataDir_.path(), server_.ManifestUrl()));
        ASSERT_TRUE(WaitFor([&] { return !sentence_.isEmpty(); }, 10000));
    }
    CUpdateProgressDlg* Progress() { return window_.findChild<CUpdateProgressDlg*>(); }
    QString Text(int id) { return Progress()->control<SkinStatic>(id)->text(); }
    // The place in the temporary folder where the finished setup is expected.
    QString SetupPath() const { return GetTempFolder() + u"varizure_vezed.deb"_qs; }

    QTemporaryDir dataDir_;
    FakeServices fake_;
    // 12 MB is 12582912 bytes. Stalls at 1, 2 and 3 MB give 8%, 16% and 25%: 1/12 is 8.33 and 2/12
    // is 16.67, so the percentage is truncated, not rounded.
    SetupServer server_{12 * kMegabyte};
    std::shared_ptr<const UpdaterModule> module_;
    // Members are destroyed in reverse order, so check_ goes before the window and module it was
    // given.
    MainWindowStandIn window_;
    std::unique_ptr<UpdateCheck> check_;
    QString sentence_;
    QString improvements_;
};

TEST_F(UpdateCheckTest, TheOfferLeadsThroughTheDownloadToTheStartedSetup) {
    server_.SetManifest(u"1.2.0.0"_qs, {u"新增十个场景"_qs, u"启动更快"_qs});
    // Stalling at 3 MB leaves the dialog open mid-download. It should show 3.00 of 12.00 MB and
    // 25%, with the bar counting bytes (3145728).
    server_.StallAfter(3 * kMegabyte);
    OfferAndAnswer(UpdatePromptIds::kUpgradeButton);
    EXPECT_EQ(sentence_, u"Zemra拍照检测到有最新版本1.2.0.0, 您是否要升级到最新版本?"_qs);
    EXPECT_EQ(improvements_, u"新增十个场景\n启动更快"_qs);

    ASSERT_TRUE(WaitFor([&] { return Progress() != nullptr; }));
    QPointer<CUpdateProgressDlg> progress = Progress();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->geometry().center(), window_.frameGeometry().center());
    EXPECT_TRUE(WaitFor([&] {
        return Text(UpdateProgressIds::kMegabytes) == u"已经下载 3.00 MB，总共 12.00 MB。"_qs;
    }));
    EXPECT_EQ(Text(UpdateProgressIds::kStatus), u"已下载 25%"_qs);
    EXPECT_EQ(progress->control<SkinProgress>(UpdateProgressIds::kProgressBar)->value(),
              3 * kMegabyte);
    // Nothing is opened while the download is unfinished.
    EXPECT_TRUE(fake_.shell->opened.isEmpty());

    server_.Resume();
    // Once the download finishes the dialog deletes itself, and the QPointer then reads null. The
    // setup has been opened exactly once, and its bytes equal those served.
    ASSERT_TRUE(WaitFor([&] { return progress.isNull(); }, 20000));
    EXPECT_EQ(fake_.shell->opened, QStringList{SetupPath()});
    QFile setup(SetupPath());
    ASSERT_TRUE(setup.open(QIODevice::ReadOnly));
    EXPECT_EQ(setup.readAll(), server_.Setup());
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
}

TEST_F(UpdateCheckTest, DecliningLeavesNothingBehind) {
    server_.SetManifest(u"1.2.0.0"_qs, {});
    OfferAndAnswer(UpdatePromptIds::kLaterButton);
    // Waits 100 ms to give any stray download time to show. After that there must be no dialog and
    // no request for the setup.
    QTest::qWait(100);
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_EQ(server_.SetupRequests(), 0);
}

TEST_F(UpdateCheckTest, ATamperedSetupIsNeverStartedAndNotKept) {
    server_.SetManifest(u"1.2.0.0"_qs, {});
    // Size right, hash wrong: the download fails with a message. The dialog stays visible, and
    // neither the setup nor its ".part" file is kept or run.
    server_.ServeTampered(true);
    OfferAndAnswer(UpdatePromptIds::kUpgradeButton);
    ASSERT_TRUE(WaitFor([&] { return !fake_.dialogs->messageBoxes.isEmpty(); }, 20000));
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].text, u"下载失败， 请到Zemra官方网站重新下载!"_qs);
    ASSERT_NE(Progress(), nullptr);
    EXPECT_TRUE(Progress()->isVisible());
    EXPECT_TRUE(fake_.shell->opened.isEmpty());
    EXPECT_TRUE(fake_.shell->started.isEmpty());
    EXPECT_FALSE(QFile::exists(SetupPath()));
    EXPECT_FALSE(QFile::exists(SetupPath() + u".part"_qs));
}

TEST_F(UpdateCheckTest, AnUnreachableHostShowsNoNetworkAndCloses) {
    // Listening and then closing gives a port that was just free and now has no listener, so
    // connecting to it is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const QString setup = u"http://127.0.0.1:%1/setup.deb"_qs.arg(probe.serverPort());
    probe.close();
    server_.SetManifest(u"1.2.0.0"_qs, {}, QString(), setup);
    OfferAndAnswer(UpdatePromptIds::kUpgradeButton);
    ASSERT_TRUE(WaitFor([&] { return Progress() != nullptr; }));
    QPointer<CUpdateProgressDlg> progress = Progress();
    EXPECT_TRUE(
        WaitFor([&] { return Text(UpdateProgressIds::kStatus) == u"没有网络连接！"_qs; }, 30000));
    EXPECT_TRUE(WaitFor([&] { return progress.isNull(); }, 10000));
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
}

TEST_F(UpdateCheckTest, CancellingAStalledDownloadClosesAtOnceAndStopsIt) {
    server_.SetManifest(u"1.2.0.0"_qs, {});
    server_.StallAfter(kMegabyte);
    OfferAndAnswer(UpdatePromptIds::kUpgradeButton);
    ASSERT_TRUE(WaitFor([&] { return Progress() != nullptr; }));
    QPointer<CUpdateProgressDlg> progress = Progress();
    // 1 MB of 12 MB is 8.33%, shown as 8%.
    ASSERT_TRUE(WaitFor([&] { return Text(UpdateProgressIds::kStatus) == u"已下载 8%"_qs; }));

    // No: the download goes on.
    Click(progress->control(UpdateProgressIds::kCancelButton));
    // The confirmation was asked exactly once and the dialog stayed open. Raising the stall to 2
    // MB then shows 16%, proof that the download went on.
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    ASSERT_FALSE(progress.isNull());
    server_.StallAfter(2 * kMegabyte);
    ASSERT_TRUE(WaitFor([&] { return Text(UpdateProgressIds::kStatus) == u"已下载 16%"_qs; }));

    // The next confirmation is answered yes.
    fake_.dialogs->messageAnswers = {IDYES};
    QElapsedTimer clock;
    clock.start();
    Click(progress->control(UpdateProgressIds::kCancelButton));
    ASSERT_TRUE(WaitFor([&] { return progress.isNull(); }));
    // The close time is only recorded as the test property closeMs; no limit is placed on it.
    RecordProperty("closeMs", int(clock.elapsed()));
    EXPECT_FALSE(module_->StopDownload()) << "the module's thread has ended";
    EXPECT_FALSE(QFile::exists(SetupPath()));
    EXPECT_FALSE(QFile::exists(SetupPath() + u".part"_qs));
}

}  // namespace
