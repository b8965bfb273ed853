// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>
#include <optional>

#include "ProgramRunner.h"
#include "support/LoopbackServer.h"
#include "support/WaitFor.h"

namespace {

// The real program on a real X server (xvfb-run), its gallery configured to the site of the
// build served on loopback; the test looks at the screen and clicks as a person would.
class GalleryE2ETest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"xvfb-run", "xdotool", "import"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
            }
        }
        site_ = qEnvironmentVariable("ZEMRA_BIN_DIR") + u"/../gallery-site"_qs;
        server_.ServeFolder(site_);
        runner_.Environment().insert(u"ZEMRA_TEST_CAMERA"_qs, u"1"_qs);
        runner_.Environment().remove(u"QT_QPA_PLATFORM"_qs);
        QFile config(runner_.DataFolder() + u"config.ini"_qs);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[Online]\r\ngallery=" + server_.Url(u"/index.html"_qs).toUtf8() + "\r\n");
    }

    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
        }
        if (program_) {
            program_->waitForFinished(20000);
        }
    }

    // Starts the program under its own X server; its first lines tell where that server is.
    bool Start() {
        program_.reset(new QProcess);
        program_->setProcessEnvironment(runner_.Environment());
        program_->start(
            u"xvfb-run"_qs,
            {u"-a"_qs, u"-s"_qs, u"-screen 0 1280x900x24"_qs, u"sh"_qs, u"-c"_qs,
             u"echo \"X $DISPLAY $XAUTHORITY $$\"; exec \"$0\""_qs, runner_.ProgramPath()});
        QByteArray output;
        const QRegularExpression where(u"X (\\S+) (\\S+) (\\d+)"_qs);
        WaitFor(
            [&] {
                output += program_->readAllStandardOutput();
                return where.match(QString::fromUtf8(output)).hasMatch() ||
                       program_->state() == QProcess::NotRunning;
            },
            30000);
        const QRegularExpressionMatch match = where.match(QString::fromUtf8(output));
        if (!match.hasMatch()) {
            return false;
        }
        x_.insert(u"DISPLAY"_qs, match.captured(1));
        x_.insert(u"XAUTHORITY"_qs, match.captured(2));
        pid_ = match.captured(3).toInt();
        return true;
    }

    bool RunX(const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(x_);
        process.start(tool, arguments);
        return process.waitForFinished(30000) && process.exitCode() == 0;
    }

    QImage Screen(const QString& name) {
        const QString path = QDir(qEnvironmentVariable("ZEMRA_BIN_DIR") + u"/.."_qs)
                                 .absoluteFilePath(u"Testing/"_qs + name);
        QDir().mkpath(QFileInfo(path).path());
        return RunX(u"import"_qs, {u"-window"_qs, u"root"_qs, path}) ? QImage(path) : QImage();
    }

    int SceneRequests() {
        int count = 0;
        for (const LoopbackServer::Seen& seen : server_.Requests()) {
            count += seen.target.rfind("/scenes/", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    QString site_;
    LoopbackServer server_;
    ProgramRunner runner_;
    std::unique_ptr<QProcess> program_;
    QProcessEnvironment x_ = QProcessEnvironment::systemEnvironment();
    qint64 pid_ = 0;
};

// The thumbnails' sky, where the gallery shows them: the top-left of the first card on screen.
std::optional<QPoint> FindThumbnail(const QImage& screen) {
    const auto sky = [&](int x, int y) {
        const QRgb p = screen.pixel(x, y);
        return std::abs(qRed(p) - 152) < 14 && std::abs(qGreen(p) - 201) < 14 &&
               std::abs(qBlue(p) - 240) < 12;
    };
    // The window is centred on the screen; the gallery is its right column.
    for (int y = 0; y + 20 < screen.height(); ++y) {
        for (int x = screen.width() * 7 / 10; x + 20 < screen.width(); ++x) {
            if (sky(x, y) && sky(x + 12, y + 6) && sky(x + 6, y + 12)) {
                return QPoint(x + 20, y + 20);
            }
        }
    }
    return std::nullopt;
}

TEST_F(GalleryE2ETest, TheGalleryShowsItsScenesAndAClickPutsOneInTheSceneFolder) {
    ASSERT_TRUE(Start());
    // The page, its script, the list and six thumbnails.
    ASSERT_TRUE(WaitFor(
        [&] {
            int thumbs = 0;
            for (const LoopbackServer::Seen& seen : server_.Requests()) {
                thumbs += seen.target.rfind("/thumbs/", 0) == 0 ? 1 : 0;
            }
            return thumbs == 6;
        },
        60000));
    // Time to draw them.
    WaitFor([] { return false; }, 2000);
    const QImage before = Screen(u"gallery-e2e-before.png"_qs);
    ASSERT_FALSE(before.isNull());
    const std::optional<QPoint> thumbnail = FindThumbnail(before);
    ASSERT_TRUE(thumbnail.has_value());

    ASSERT_TRUE(RunX(u"xdotool"_qs, {u"mousemove"_qs, QString::number(thumbnail->x()),
                                     QString::number(thumbnail->y()), u"click"_qs, u"1"_qs}));
    const QString scenes = runner_.DataFolder() + u"bianKuang/"_qs;
    QString downloaded;
    ASSERT_TRUE(WaitFor(
        [&] {
            const QStringList files = QDir(scenes).entryList(QDir::Files);
            for (const QString& name : files) {
                if (QFile::exists(site_ + u"/scenes/"_qs + name)) {
                    downloaded = name;
                }
            }
            return !downloaded.isEmpty();
        },
        30000));
    EXPECT_EQ(SceneRequests(), 1);
    QFile got(scenes + downloaded);
    QFile original(site_ + u"/scenes/"_qs + downloaded);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll(), original.readAll());
    // Nothing half-written beside it.
    EXPECT_FALSE(QFileInfo::exists(scenes + u".partial"_qs) &&
                 !QDir(scenes + u".partial"_qs).isEmpty());

    // The scene on the live picture, for a person to look at (the pixels are checked by the
    // main window's tests).
    WaitFor([] { return false; }, 1500);
    EXPECT_FALSE(Screen(u"gallery-e2e-after.png"_qs).isNull());
    // A second click on the same scene applies it from the folder, without a download.
    ASSERT_TRUE(RunX(u"xdotool"_qs, {u"click"_qs, u"1"_qs}));
    WaitFor([] { return false; }, 1500);
    EXPECT_EQ(SceneRequests(), 1);
}

}  // namespace
