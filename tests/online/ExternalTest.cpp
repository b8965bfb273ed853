// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Folders.h"
#include "base/Settings.h"
#include "imaging/ApplySceneEvent.h"
#include "online/External.h"
#include "online/SceneDownloadDialog.h"
#include "platform/MessageEvent.h"
#include "skin/SkinManager.h"
#include "support/FakeServices.h"
#include "support/FaultServer.h"
#include "support/WaitFor.h"

namespace {

// The main window as the scripting object sees it: it records every scene it is told to use,
// and whether the file was whole at that moment.
class SceneWindow : public QWidget {
  public:
    // downloaded carries the event's lParam: 0 for a scene already on disk and 1 after a download,
    // in these tests. content is read at the moment of applying, so a file still being written
    // would show.
    struct Applied {
        QString path;
        qintptr downloaded;
        QByteArray content;
    };
    QList<Applied> applied;

  protected:
    bool event(QEvent* event) override {
        // Handles only the scene event and reports it handled with result 1. Every other event
        // goes to QWidget.
        if (int(event->type()) == WM_APPLY_SCENE) {
            auto* message = static_cast<ApplySceneEvent*>(event);
            const QString path = message->path();
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            applied.append({path, message->lParam(), file.readAll()});
            message->setResult(1);
            return true;
        }
        return QWidget::event(event);
    }
};

// Every file below folder, with its size: what a call may have written anywhere.
QStringList Tree(const QString& folder) {
    QStringList files;
    // Hidden and system entries are included, and each line carries the size, so any file made or
    // rewritten changes the result. Sorting removes any dependence on the iteration order.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size());
    }
    files.sort();
    return files;
}

class ExternalTest : public ::testing::Test {
  protected:
    // The skin is loaded once for the whole suite, from the folder given in ZEMRA_BIN_DIR.
    static void SetUpTestSuite() {
        const QString skin = qEnvironmentVariable("ZEMRA_BIN_DIR") + u"/Data/Skin/default.src"_qs;
        ASSERT_TRUE(SkinManager::Instance().Load(skin));
    }

    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        // The scene folder sits two levels down, so that a walk out of it has somewhere to land.
        data_ = root_.filePath(QStringLiteral("a/Data/"));
        // The data folder is set before the folder caches are reset, so GetSceneFolder then
        // returns a folder inside this test's temporary root.
        setenv("ZEMRA_DATA_DIR", data_.toLocal8Bit().constData(), 1);
        ResetFolderCaches();
        ResetSettings();
        camera_ = true;
        scenes_ = GetSceneFolder();
        server_.Serve("/s/spring.png", body_);
        external_.SetMainWindow(&window_);
        // The query reads camera_ on every call, so a test can switch the camera off before a
        // call.
        external_.SetCameraQuery([this] { return camera_; });
    }

    void TearDown() override {
        // Unsetting the variable and resetting the caches keeps the next test from seeing this
        // temporary folder.
        unsetenv("ZEMRA_DATA_DIR");
        ResetFolderCaches();
    }

    QString Url(const QString& name) const { return server_.Url(QStringLiteral("/s/") + name); }

    static void WriteFile(const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir root_;
    QString data_;
    QString scenes_;
    FaultServer server_;
    std::string body_ = std::string(40000, 'p');
    FakeServices fake_;
    SceneWindow window_;
    // external_ is built from fake_.services and members are built in declaration order, so fake_
    // must stay declared above it.
    CExternal external_{fake_.services};
    bool camera_ = true;
};

// With no camera, or without both arguments, the call returns 0 with no request, no scene applied,
// no message and no file written.
TEST_F(ExternalTest, NothingHappensWithoutCameraOrWithoutBothArguments) {
    const QString url = Url(QStringLiteral("spring.png"));
    const QStringList before = Tree(root_.path());
    camera_ = false;
    EXPECT_EQ(external_.InstallMark(url, QStringLiteral("春")), 0);
    camera_ = true;
    EXPECT_EQ(external_.InstallMark(url, std::nullopt), 0);
    EXPECT_EQ(external_.InstallMark(std::nullopt, QStringLiteral("春")), 0);
    EXPECT_TRUE(server_.Requests().empty());
    EXPECT_TRUE(window_.applied.isEmpty());
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
    EXPECT_EQ(Tree(root_.path()), before);
}

TEST_F(ExternalTest, ASceneAlreadyThereIsAppliedAtOnceWithoutDownload) {
    WriteFile(scenes_ + QStringLiteral("spring.png"), "mine");
    // An existing file is applied at once with downloaded 0 and its own content. The call returns
    // 0 here as well.
    EXPECT_EQ(external_.InstallMark(Url(QStringLiteral("spring.png")), QString()), 0);
    ASSERT_EQ(window_.applied.size(), 1);
    EXPECT_EQ(window_.applied[0].path, scenes_ + QStringLiteral("spring.png"));
    EXPECT_EQ(window_.applied[0].downloaded, 0);
    EXPECT_EQ(window_.applied[0].content, "mine");
    EXPECT_TRUE(server_.Requests().empty());

    // A folder of that name is no scene.
    ASSERT_TRUE(QDir().mkpath(scenes_ + QStringLiteral("odd.png")));
    external_.InstallMark(Url(QStringLiteral("odd.png")), QString());
    EXPECT_EQ(window_.applied.size(), 1);
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(ExternalTest, ANewSceneIsDownloadedWithTheDialogThenAppliedAndListed) {
    QString title;
    QTimer watch;
    // InstallMark runs the download dialog modally, so this 5 ms timer fires inside that dialog's
    // loop and records its title.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<SceneDownloadDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
        }
    });
    watch.start(5);
    // The call returns only after the download ended and the scene was applied.
    EXPECT_EQ(external_.InstallMark(Url(QStringLiteral("spring.png")), QStringLiteral("春")), 0);
    EXPECT_EQ(title, QStringLiteral("下载场景"));
    ASSERT_EQ(window_.applied.size(), 1);
    EXPECT_EQ(window_.applied[0].path, scenes_ + QStringLiteral("spring.png"));
    EXPECT_EQ(window_.applied[0].downloaded, 1);
    EXPECT_EQ(window_.applied[0].content.toStdString(), body_);
    EXPECT_EQ(server_.Requests().size(), 1u);
    EXPECT_FALSE(external_.IsDownloading());

    // The second time the file is there: used without a download.
    external_.InstallMark(Url(QStringLiteral("spring.png")), QStringLiteral("春"));
    ASSERT_EQ(window_.applied.size(), 2);
    EXPECT_EQ(window_.applied[1].downloaded, 0);
    EXPECT_EQ(server_.Requests().size(), 1u);
}

// A page is remote content: no name it gives may lead outside the scene folder or to anything
// but a picture, and nothing is fetched for it.
class ExternalUnsafeTest : public ExternalTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(ExternalUnsafeTest, RefusesWithoutAskingTheServerOrWritingAnything) {
    const QString url = QString::fromUtf8(GetParam()).arg(server_.port());
    server_.Serve("/x.png", body_);
    const QStringList before = Tree(root_.path());
    EXPECT_EQ(external_.InstallMark(url, QStringLiteral("x")), 0);
    // gtest evaluates the streamed message only on failure, so Requests()[0] is read only when a
    // request was made.
    EXPECT_TRUE(server_.Requests().empty()) << server_.Requests()[0].target;
    EXPECT_EQ(Tree(root_.path()), before);
    EXPECT_TRUE(window_.applied.isEmpty());
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
}

// Every address contains %1 so that arg has a placeholder to fill with the port. The list covers
// encoded slashes that climb out, a slash inside the name, a hidden name, a non-picture extension,
// and other schemes.
INSTANTIATE_TEST_SUITE_P(Names, ExternalUnsafeTest,
                         ::testing::Values("http://127.0.0.1:%1/s/..%2F..%2Fx.png",
                                           "http://127.0.0.1:%1/s/..%2Fx.png",
                                           "http://127.0.0.1:%1/s/a%2Fb.png",
                                           "http://127.0.0.1:%1/s/.hidden.png",
                                           "http://127.0.0.1:%1/s/x.exe", "file:///scenes/x.png?%1",
                                           "ftp://127.0.0.1:%1/x.png", "data:image/png;base64,%1"));

TEST_F(ExternalTest, AStoppedDownloadLeavesNothingAndASecondCallMeanwhileIsRefused) {
    // Each answer stalls after 1000 bytes, which keeps the first download running while the timer
    // body acts.
    server_.SetDefaultFault({Fault::Stall, 1000});
    server_.Serve("/s/other.png", body_);
    bool refusedSecond = false;
    // Runs inside the modal loop of the first InstallMark, once the server is stalled.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(server_.WaitForStalls(1, 10000));
        EXPECT_TRUE(external_.IsDownloading());
        // The page asks again while the first download runs.
        external_.InstallMark(Url(QStringLiteral("other.png")), QStringLiteral("x"));
        // Still one request after the second call means it was refused without a download.
        refusedSecond = server_.Requests().size() == 1;
        // The user stops and confirms (the double answers IDOK).
        auto* dialog = qobject_cast<SceneDownloadDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    external_.InstallMark(Url(QStringLiteral("spring.png")), QStringLiteral("春"));
    // Released only after InstallMark has returned, so the stall cannot end the download on its
    // own.
    server_.ReleaseStalls();
    EXPECT_TRUE(refusedSecond);
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].text,
              QStringLiteral("正在下载场景，请确认停止下载？"));
    EXPECT_TRUE(window_.applied.isEmpty());
    EXPECT_FALSE(QFile::exists(scenes_ + QStringLiteral("spring.png")));
    EXPECT_FALSE(QFile::exists(scenes_ + QStringLiteral("other.png")));
    EXPECT_FALSE(external_.IsDownloading());
}

TEST_F(ExternalTest, AFailedDownloadLeavesAFileOfThatNameMadeMeanwhileAlone) {
    server_.SetDefaultFault({Fault::Stall, 1000});
    const QString destination = scenes_ + QStringLiteral("spring.png");
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(server_.WaitForStalls(1, 10000));
        // The user copies a scene of that name into the folder, then stops the download.
        WriteFile(destination, "mine");
        qobject_cast<SceneDownloadDialog*>(QApplication::activeModalWidget())->reject();
    });
    // The fake's answer to the stop question is set to IDOK, confirming the stop.
    fake_.dialogs->messageAnswers = {IDOK};
    external_.InstallMark(Url(QStringLiteral("spring.png")), QStringLiteral("春"));
    server_.ReleaseStalls();
    QFile file(destination);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The stopped download neither deletes nor overwrites the file the user put there meanwhile,
    // and nothing is applied.
    EXPECT_EQ(file.readAll(), "mine");
    EXPECT_TRUE(window_.applied.isEmpty());
}

}  // namespace
