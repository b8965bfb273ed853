// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/VorelApp.h"
#include "base/Folders.h"
#include "base/Settings.h"
#include "platform/Dialogs.h"
#include "skin/SkinManager.h"
#include "support/FakeServices.h"

namespace {

// Gives each start its own data folder, with an empty Skin folder and a config holding only
// gifsize=2, and points ZEMRA_DATA_DIR at it. The folder and settings caches are reset so that
// lookups use the new folder.
class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        dataDir_ = root_.path() + QStringLiteral("/Data/");
        ASSERT_TRUE(QDir().mkpath(dataDir_ + QStringLiteral("Skin")));
        setenv("ZEMRA_DATA_DIR", dataDir_.toLocal8Bit().constData(), 1);
        ResetFolderCaches();
        ResetSettings();
        QFile config(dataDir_ + QStringLiteral("config.ini"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // Known contents let the tests tell whether the start rewrote the file.
        config.write("[Ohter]\ngifsize=2\n");
    }
    void TearDown() override {
        // Clears the variable and the caches so the next test resolves its folders afresh.
        unsetenv("ZEMRA_DATA_DIR");
        ResetFolderCaches();
        ResetSettings();
        // Later tests draw with the built skin again.
        SkinManager::Instance().Load(qEnvironmentVariable("ZEMRA_BIN_DIR") +
                                     QStringLiteral("/Data/Skin/default.src"));
    }
    QByteArray Config() const {
        QFile config(dataDir_ + QStringLiteral("config.ini"));
        return config.open(QIODevice::ReadOnly) ? config.readAll() : QByteArray();
    }

    QTemporaryDir root_;
    QString dataDir_;
};

// A missing skin and a damaged one end the start with the same message and no window.
class SkinFailureTest : public StartUpTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SkinFailureTest, EndsTheStartWithTheMessageAndLeavesTheSettingsAlone) {
    // Except in the missing case, the parameter is written as the skin file: once empty, once as
    // bytes that are not a skin.
    if (std::string(GetParam()) != "missing") {
        QFile skin(dataDir_ + QStringLiteral("Skin/default.src"));
        ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
        skin.write(GetParam());
    }
    FakeServices fake;
    FakeDialogs* dialogs = fake.dialogs;
    CVorelApp app(std::move(fake.services));
    // A skin failure ends Run with code 1 after exactly one error box.
    EXPECT_EQ(app.Run(), 1);
    ASSERT_EQ(dialogs->messageBoxes.size(), 1);
    EXPECT_EQ(dialogs->messageBoxes[0].text,
              QStringLiteral("加载皮肤失败，请重新安装程序以解决此问题！"));
    EXPECT_EQ(dialogs->messageBoxes[0].caption, QStringLiteral("Zemra影像"));
    EXPECT_EQ(dialogs->messageBoxes[0].flags, unsigned(MB_ICONERROR));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible());
    }
    // The settings were never read, so they were not written over.
    EXPECT_EQ(Config(), QByteArray("[Ohter]\ngifsize=2\n"));
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinFailureTest,
                         ::testing::Values("missing", "", "PK\x03\x04 not a skin at all"));

TEST_F(StartUpTest, ASecondInstanceShowsNoWindowAndWritesItsSettings) {
    // Copies the built skin so the start gets past skin loading.
    ASSERT_TRUE(QFile::copy(
        qEnvironmentVariable("ZEMRA_BIN_DIR") + QStringLiteral("/Data/Skin/default.src"),
        dataDir_ + QStringLiteral("Skin/default.src")));
    FakeServices fake;
    // Another instance is already running. Run returns 0 with no window and no message box, but it
    // still saves the settings, which adds devicename and keeps gifsize=2.
    fake.singleInstance->first = false;
    FakeDialogs* dialogs = fake.dialogs;
    CVorelApp app(std::move(fake.services));
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(dialogs->messageBoxes.isEmpty());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible());
    }
    const QByteArray config = Config();
    EXPECT_TRUE(config.contains("gifsize=2"));
    EXPECT_TRUE(config.contains("devicename="));
}

}  // namespace
