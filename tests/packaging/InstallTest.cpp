// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

#include "base/DataLayout.h"
#include "base/InstallPaths.h"
#include "support/WaitFor.h"

namespace {

// Installs the build once per suite with cmake into a temporary DESTDIR under the prefix /usr,
// then checks the installed tree. The tests check the program, modules, data, desktop entry,
// metadata and icons at the places the program computes for itself, run the system validators on
// the entry and metadata, and start the installed program on a read-only tree to show it writes
// only under the user's home. A failed install is recorded once and reported by every test's
// SetUp.
const QString kAppId = QStringLiteral(ZEMRA_APP_ID);

struct RunResult {
    int exitCode = -1;
    QString output;
};

// Runs a tool with stdout and stderr merged; after five minutes it is killed, and a timeout or a
// crash gives an exit code of -1.
RunResult RunTool(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        return {-1, QStringLiteral("%1 did not finish").arg(program)};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Every file and folder below root with its size and time of change.
QMap<QString, QString> Snapshot(const QString& root) {
    // Keyed by path, valued by size and change time in milliseconds, so any write, new file or
    // removed file changes the map.
    QMap<QString, QString> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files.insert(
            info.filePath(),
            QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

// One `cmake --install` of the build into a temporary DESTDIR with the prefix /usr, shared by
// the tests below.
class InstallTest : public ::testing::Test {
  protected:
    // The install runs once for the whole suite; its result and output are kept so that each
    // test's SetUp can fail with that output.
    static void SetUpTestSuite() {
        destDir_ = std::make_unique<QTemporaryDir>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), destDir_->path());
        const RunResult install =
            RunTool(QStringLiteral(ZEMRA_TEST_CMAKE),
                    {QStringLiteral("--install"), QStringLiteral(ZEMRA_TEST_BUILD_DIR),
                     QStringLiteral("--prefix"), QStringLiteral("/usr")},
                    environment);
        installOutput_ = install.output;
        installed_ = install.exitCode == 0;
    }
    static void TearDownTestSuite() {
        // The program's test makes the tree read-only; the temporary folder must go all the same.
        RunTool(QStringLiteral("chmod"),
                {QStringLiteral("-R"), QStringLiteral("u+w"), destDir_->path()});
        destDir_.reset();
    }
    void SetUp() override { ASSERT_TRUE(installed_) << installOutput_.toStdString(); }

    // Where the /usr prefix lands inside DESTDIR, with a trailing slash.
    static QString Prefix() { return destDir_->path() + QStringLiteral("/usr/"); }

    static inline std::unique_ptr<QTemporaryDir> destDir_;
    static inline QString installOutput_;
    static inline bool installed_ = false;
};

TEST_F(InstallTest, LaysOutProgramModuleDataAndDesktopFiles) {
    const QString share = Prefix() + QStringLiteral("share/");
    const QString data = share + QStringLiteral("zemrapaizhao/");
    EXPECT_TRUE(QFileInfo(Prefix() + QStringLiteral("bin/zemrapaizhao")).isExecutable());
    // The program finds its module and data through the ways compiled into it.
    for (const char* module : {"libzmrppup.so", "libzemragallery.so"}) {
        // Module paths come from the same function the program uses, given the installed bin
        // folder.
        EXPECT_TRUE(QFileInfo::exists(InstalledModuleFolder(Prefix() + QStringLiteral("bin")) +
                                      QLatin1String(module)))
            << module;
    }
    EXPECT_TRUE(
        InstalledModuleFolder(Prefix() + QStringLiteral("bin")).startsWith(Prefix() + u"lib/"_qs));
    // The relative data path compiled into the program, taken from bin/, must resolve to share's
    // data folder.
    EXPECT_EQ(QDir::cleanPath(Prefix() + QStringLiteral("bin/") +
                              QLatin1String(ZEMRA_SHARED_DATA_FROM_PROGRAM)) +
                  QLatin1Char('/'),
              data);
    for (const char* file :
         {"Skin/default.src", "Sound/1.wav", "Sound/2.wav", "Sound/3.wav", "Sound/paizhao.wav"}) {
        EXPECT_TRUE(QFileInfo(data + QLatin1String(file)).isFile()) << file;
    }
    EXPECT_FALSE(QDir(data + QStringLiteral("bianKuang")).isEmpty());
    // Nothing a run of the program writes travels along.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("config.ini")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("Temp")));

    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("applications/") + kAppId +
                                  QStringLiteral(".desktop")));
    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("metainfo/") + kAppId +
                                  QStringLiteral(".metainfo.xml")));
    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("doc/zemrapaizhao/copyright")));
    // One icon for each size, each loaded back and checked for its size and alpha.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(share + QStringLiteral("icons/hicolor/%1x%1/apps/").arg(size) + kAppId +
                          QStringLiteral(".png"));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        // An opaque tile with a transparent outside corner.
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
    }
}

TEST_F(InstallTest, DesktopEntryAndMetadataPassTheirValidators) {
    const QString desktop =
        Prefix() + QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop");
    const RunResult entry = RunTool(QStringLiteral("desktop-file-validate"), {desktop});
    EXPECT_EQ(entry.exitCode, 0) << entry.output.toStdString();
    // Empty output as well as exit code 0, so warnings count as failures too.
    EXPECT_TRUE(entry.output.trimmed().isEmpty()) << entry.output.toStdString();

    const RunResult metadata = RunTool(
        QStringLiteral("appstreamcli"),
        {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"),
         Prefix() + QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml")});
    EXPECT_EQ(metadata.exitCode, 0) << metadata.output.toStdString();

    // The entry starts the installed program and shows the installed icon.
    QFile file(desktop);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(u"\nExec=zemrapaizhao\n"_qs));
    EXPECT_TRUE(text.contains(u"\nIcon="_qs + kAppId + u"\n"_qs));
    EXPECT_TRUE(text.contains(u"\nName[zh_CN]=Zemra拍照\n"_qs));
}

TEST_F(InstallTest, InstalledProgramStartsAndWritesOnlyIntoTheUsersDataFolder) {
    // Root may write anywhere, so the tree is compared before and after as well.
    RunTool(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), Prefix()});
    const QMap<QString, QString> before = Snapshot(destDir_->path());

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables removed, the program falls back to the data folder under the temporary
    // HOME.
    for (const char* name : {"ZEMRA_DATA_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
        environment.remove(QLatin1String(name));
    }
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZEMRA_TEST_CAMERA"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ZEMRA_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ZEMRA_AUDIO_SINK"), QStringLiteral("fakesink"));
    // A fresh key for every run.
    environment.insert(QStringLiteral("ZEMRA_INSTANCE_KEY"),
                       QUuid::createUuid().toString(QUuid::Id128));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(Prefix() + QStringLiteral("bin/zemrapaizhao"), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QByteArray output;
    // Polls for up to 60 seconds, collecting output until the first frame is reported or the
    // program has exited.
    WaitFor(
        [&] {
            output += program.readAllStandardOutput();
            return output.contains("zemra: first frame painted") ||
                   program.state() == QProcess::NotRunning;
        },
        60000);
    if (!output.contains("zemra: first frame painted")) {
        program.kill();
        program.waitForFinished();
        FAIL() << "the installed program did not show the live picture: " << output.constData();
    }
    // A terminated program is expected to exit cleanly with code 0.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);

    // The user's data folder under the temporary HOME, where the program must have written its
    // configuration.
    const QString userData = home.path() + QStringLiteral("/.local/share/zemrapaizhao/");
    QFile config(userData + QStringLiteral("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_TRUE(config.readAll().contains("devicename="));
    // The installed tree is unchanged in files, sizes and change times.
    EXPECT_EQ(Snapshot(destDir_->path()), before);
}

}  // namespace
