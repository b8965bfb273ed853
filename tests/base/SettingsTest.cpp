// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "BaseTestFixture.h"
#include "base/IniFile.h"

namespace {

using SettingsTest = BaseTest;

TEST_F(SettingsTest, WithoutConfigEveryValueIsItsDefault) {
    // Without a config file every value takes its default: an empty device name, sound on, no
    // watermark, the gallery folders, and the timings of the middle choice.
    LoadSettings();
    EXPECT_EQ(GetDeviceName(), QString());
    EXPECT_EQ(GetSoundSwitch(), 1);
    EXPECT_EQ(GetWatermarkKind(), 0);
    EXPECT_EQ(GetWatermarkPath(), QString());
    EXPECT_EQ(GetPhotoFolder(false), GetPhotoGalleryFolder());
    EXPECT_EQ(GetGifFolder(false), GetEmoticonGalleryFolder());
    EXPECT_EQ(CountdownInterval(), 1000);
    EXPECT_EQ(EmoticonFrameDelay(), 20);
    EXPECT_EQ(EmoticonSize(), QSize(260, 194));
    EXPECT_TRUE(GetPhotoGalleryFolder().endsWith(QStringLiteral("/Zemra闪图/Zemra拍照图片库/")));
    EXPECT_TRUE(GetEmoticonGalleryFolder().startsWith(GetPhotoGalleryFolder()));
    // The default folders are created by whoever writes into them, not at load time.
    EXPECT_FALSE(QFileInfo::exists(GetEmoticonGalleryFolder()));
}

// A config text and the countdown, frame delay and emoticon size it should produce, in the units
// the field names give.
struct DerivedCase {
    const char* name;
    const char* ini;
    int countdownMs;
    int frameDelayCs;
    QSize emoticon;
};

class DerivedValues : public BaseTest, public ::testing::WithParamInterface<DerivedCase> {};

// photocount selects the countdown, gifcount the frame delay and gifsize the emoticon size; for
// each, 0 and 1 are the first two choices.
TEST_P(DerivedValues, FollowTheStoredNumbers) {
    WriteConfig(GetParam().ini);
    LoadSettings();
    EXPECT_EQ(CountdownInterval(), GetParam().countdownMs);
    EXPECT_EQ(EmoticonFrameDelay(), GetParam().frameDelayCs);
    EXPECT_EQ(EmoticonSize(), GetParam().emoticon);
}

// In profileRules the first GifSize=0x2 counts and reads as 0, because the digits stop at the x,
// giving 200x150. photocount=0slow likewise reads as 0, giving 1200. The empty gifcount falls back
// to 1, giving 20.
INSTANTIATE_TEST_SUITE_P(
    Table, DerivedValues,
    ::testing::Values(
        DerivedCase{"slow", "[Ohter]\nphotocount=0\ngifcount=0\ngifsize=0\n", 1200, 50, {200, 150}},
        DerivedCase{
            "normal", "[Ohter]\nphotocount=1\ngifcount=1\ngifsize=1\n", 1000, 20, {260, 194}},
        DerivedCase{"fast", "[Ohter]\nphotocount=2\ngifcount=2\ngifsize=2\n", 800, 10, {320, 240}},
        // Anything but 0 and 1 is the third choice.
        DerivedCase{
            "outOfRange", "[Ohter]\nphotocount=-3\ngifcount=9\ngifsize=7\n", 800, 10, {320, 240}},
        // Names compare without case, the first occurrence counts, numbers are read like the
        // profile functions read them, an empty value is the default.
        DerivedCase{"profileRules",
                    "[OHTER]\nGifSize=0x2\ngifsize=2\nphotocount=0slow\ngifcount=\n",
                    1200,
                    20,
                    {200, 150}}),
    [](const ::testing::TestParamInfo<DerivedCase>& info) { return info.param.name; });

// A photopath below a regular file cannot be created, so loading switches to the gallery folder
// and saving writes that folder back.
TEST_F(SettingsTest, PhotoFolderThatCannotBeMadeFallsBackAndIsWrittenBack) {
    QFile blocker(root_.path() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString impossible = root_.path() + QStringLiteral("/blocker/photos/");
    WriteConfig(QStringLiteral("[Ohter]\nphotopath=%1\n").arg(impossible).toUtf8());

    LoadSettings();
    EXPECT_EQ(GetPhotoFolder(false), GetPhotoGalleryFolder());
    ASSERT_TRUE(SaveSettings());
    EXPECT_TRUE(ReadConfig().contains(QStringLiteral("photopath=") + GetPhotoGalleryFolder()));
}

TEST_F(SettingsTest, PhotoFolderValues) {
    struct Case {
        QString stored;
        QString expected;
    };
    const QString oneLevel = root_.path() + QStringLiteral("/new-photos");
    const QString twoLevels = root_.path() + QStringLiteral("/missing/photos/");
    // Only the last missing level is created. A missing parent, like an empty value, makes the
    // setting fall back to the gallery folder.
    const Case cases[] = {
        {QString(), GetPhotoGalleryFolder()},     // empty: like a missing folder
        {oneLevel, oneLevel + QLatin1Char('/')},  // one level is created
        {twoLevels, GetPhotoGalleryFolder()},     // only one level is created
    };
    for (const Case& c : cases) {
        // Each case loads from a cleared store so no earlier value carries over.
        ResetSettings();
        WriteConfig(QStringLiteral("[Ohter]\nphotopath=%1\n").arg(c.stored).toUtf8());
        LoadSettings();
        EXPECT_EQ(GetPhotoFolder(false), c.expected) << c.stored.toStdString();
    }
    EXPECT_TRUE(QFileInfo(oneLevel).isDir());
}

TEST_F(SettingsTest, FolderSettersStoreExactlyOneTrailingSlash) {
    // Trailing slashes collapse to one, the root stays "/", and an empty value stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"/photos/mine", "/photos/mine/"},
        {"/photos/mine/", "/photos/mine/"},
        {"/photos/mine///", "/photos/mine/"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& [given, stored] : cases) {
        SetPhotoFolder(QString::fromUtf8(given));
        SetGifFolder(QString::fromUtf8(given));
        EXPECT_EQ(GetPhotoFolder(false), QString::fromUtf8(stored)) << given;
        EXPECT_EQ(GetGifFolder(false), QString::fromUtf8(stored)) << given;
    }
    // A file name appended to the folder lands inside it.
    SetPhotoFolder(root_.path() + QStringLiteral("/shots"));
    // With true the getter also creates the folder, and the returned path ends in a slash, so the
    // file name lands inside it.
    EXPECT_EQ(GetPhotoFolder(true) + QStringLiteral("a.jpg"),
              root_.path() + QStringLiteral("/shots/a.jpg"));
}

TEST_F(SettingsTest, APhotoFolderOfAnotherSystemFallsBackWithoutMakingAFolderHere) {
    const QString here = QDir::currentPath();
    // Running from root_ means any folder made from the relative-looking path would appear there.
    // Afterwards only Data is found, so nothing was made.
    ASSERT_TRUE(QDir::setCurrent(root_.path()));
    WriteConfig("[Ohter]\r\nphotopath=D:\\\xCE\xD2\xB5\xC4\xD5\xD5\xC6\xAC\\\r\n");
    LoadSettings();
    QDir::setCurrent(here);
    EXPECT_EQ(GetPhotoFolder(false), GetPhotoGalleryFolder());
    EXPECT_EQ(QDir(root_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Data")});
}

// A file from an older installation: comments and another program's section in the legacy code
// page, CRLF line ends. Changing one setting changes that line and nothing else.
TEST_F(SettingsTest, SaveChangesOnlyTheLinesOfChangedSettings) {
    const QString photos = root_.path() + QStringLiteral("/photos/");
    const QString gifs = root_.path() + QStringLiteral("/gifs/");
    // The head ends in the Ohter section just before gifsize, so that line is the only one allowed
    // to differ.
    const QByteArray head =
        "; \xBE\xC9\xB0\xE6\xC5\xE4\xD6\xC3\r\n"  // ; 旧版配置
        "[Device]\r\n"
        "devicename=test:1\r\n"
        "[Standard]\r\n"
        "sound=1\r\n"
        "water = 0\r\n"
        "waterpath=\r\n"
        "[Ohter]\r\n"
        "photocount=1\r\n"
        "photopath=" +
        photos.toUtf8() + "\r\ngifcount=1\r\ngifpath=" + gifs.toUtf8() + "\r\n";
    const QByteArray tail =
        "\r\n"
        "[\xC6\xE4\xCB\xFB\xB3\xCC\xD0\xF2]\r\n"          // [其他程序]
        "\xC3\xFB\xB3\xC6=\xD5\xD5\xCF\xE0\xBB\xFA\r\n";  // 名称=照相机
    // The config mixes legacy-code-page bytes, CRLF line ends and spaces around '='. After
    // SetGifSize(2), the save must keep all of that and change only the gifsize line.
    WriteConfig(head + "gifsize=1\r\n" + tail);
    LoadSettings();
    SetGifSize(2);
    ASSERT_TRUE(SaveSettings());

    QFile file(ConfigPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), head + "gifsize=2\r\n" + tail);
}

// The gif folder is created only when the getter is passed true.
TEST_F(SettingsTest, FolderGettersCreateTheFolderOnlyWhenAsked) {
    LoadSettings();
    EXPECT_FALSE(QFileInfo::exists(GetGifFolder(false)));
    EXPECT_TRUE(QFileInfo(GetGifFolder(true)).isDir());
    EXPECT_TRUE(QFileInfo(GetPhotoFolder(true)).isDir());
}

TEST_F(SettingsTest, DeviceNameIsReadIntoItsBuffer) {
    // The 312-character name is cut to its first 254 characters when read.
    const QString longName = QStringLiteral("@device:pnp:") + QString(300, QLatin1Char('x'));
    WriteConfig(QStringLiteral("[Device]\ndevicename=%1\n").arg(longName).toUtf8());
    LoadSettings();
    EXPECT_EQ(GetDeviceName(), longName.left(254));
}

// Values are read trimmed, and names match without regard to case. The save rewrites the managed
// keys in place and keeps hand-written comments, other sections, unknown keys and the spacing of
// lines it does not change.
TEST_F(SettingsTest, SaveKeepsEverythingElseAndWritesTheNineKeys) {
    WriteConfig(
        "; written by hand\n"
        "[Online]\n"
        "statserver=stats.example:8080\n"
        "downloadhost1 = dl1.example \n"
        "downloadhost2=DL2.example\n"
        "gallery= http://gallery.example/site/index.html?from=zemra \n"
        "\n"
        "[standard]\n"
        "SOUND=0\n"
        "extra=kept\n"
        "\n"
        "[Window]\n"
        "left=10\n");
    LoadSettings();
    EXPECT_EQ(GetSoundSwitch(), 0);
    EXPECT_EQ(GetStatServer(), QStringLiteral("stats.example:8080"));
    EXPECT_EQ(GetFirstDownloadHost(), QStringLiteral("dl1.example"));
    EXPECT_EQ(GetSecondDownloadHost(), QStringLiteral("DL2.example"));
    EXPECT_EQ(GetGalleryAddress(),
              QStringLiteral("http://gallery.example/site/index.html?from=zemra"));
    SetDeviceName(QStringLiteral("test:camera-1"));
    SetGifSize(2);
    ASSERT_TRUE(SaveSettings());

    const QString text = ReadConfig();
    for (const char* kept : {"; written by hand", "statserver=stats.example:8080",
                             "downloadhost1 = dl1.example ", "downloadhost2=DL2.example",
                             "gallery= http://gallery.example/site/index.html?from=zemra ",
                             "extra=kept", "[Window]", "left=10"}) {
        EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept;
    }
    // The existing key is changed in place, not added twice.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("(?i)^sound="),
                                            QRegularExpression::MultilineOption)),
              1);

    // Reloading from a cleared store shows that the saved values took effect.
    ResetSettings();
    LoadSettings();
    EXPECT_EQ(GetDeviceName(), QStringLiteral("test:camera-1"));
    EXPECT_EQ(GetSoundSwitch(), 0);
    EXPECT_EQ(GetGifSize(), 2);
}

TEST_F(SettingsTest, NewFileHoldsTheKeysInTheirOrder) {
    // A new file receives the sections and keys in this order with their default values, and no
    // Online section, since nothing there is set.
    LoadSettings();
    ASSERT_TRUE(SaveSettings());
    const QString text = ReadConfig();
    const char* order[] = {"[Device]",   "devicename=", "[Standard]", "sound=1",
                           "water=0",    "waterpath=",  "[Ohter]",    "photocount=1",
                           "photopath=", "gifcount=1",  "gifpath=",   "gifsize=1"};
    // indexOf returns -1 for a missing item, which then fails the greater-than check.
    qsizetype last = -1;
    for (const char* item : order) {
        const qsizetype at = text.indexOf(QLatin1String(item));
        EXPECT_GT(at, last) << item;
        last = at;
    }
    EXPECT_FALSE(text.contains(QLatin1String("[Online]")));
}

TEST_F(SettingsTest, WriteKilledHalfwayLeavesTheOldFileIntact) {
    const QByteArray original = "[Standard]\nsound=0\n[Mine]\nkeep=1\n";
    WriteConfig(original);
    IniFile changed;
    changed.Parse("[Standard]\nsound=1\n");

    // Save runs in a child process, so the kill does not take down the test runner. The parent
    // checks that the child died by a signal, which shows Save was really interrupted, and then
    // that the config still holds the original bytes.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The new content is written but not yet in place when the process dies.
        changed.Save(ConfigPath(), [] { raise(SIGKILL); });
        // Ends the child without running the test framework's cleanup if Save returns.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadConfig().toUtf8(), original);
}

}  // namespace
