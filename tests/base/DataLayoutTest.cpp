// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/DataLayout.h"
#include "base/InstallPaths.h"

namespace {

// A program folder in a prefix, with or without "Data/" beside it and the share folder.
class DataLayoutTest : public ::testing::Test {
  protected:
    // Uses prefix/bin as the program folder. shared_ is where an installed share folder sits
    // relative to it, and home_ is passed as the user's data home. Neither of the latter two is
    // created here.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        bin_ = root_.path() + QStringLiteral("/prefix/bin");
        ASSERT_TRUE(QDir().mkpath(bin_));
        shared_ = QDir::cleanPath(bin_ + QLatin1Char('/') +
                                  QLatin1String(ZEMRA_SHARED_DATA_FROM_PROGRAM)) +
                  QLatin1Char('/');
        home_ = root_.path() + QStringLiteral("/home/.local/share");
    }

    DataLayout Find(const QString& overrideFolder = QString()) const {
        // An empty overrideFolder means no override.
        return DataLayout::Find(bin_, overrideFolder, home_);
    }

    QTemporaryDir root_;
    QString bin_;
    QString shared_;
    QString home_;
};

TEST_F(DataLayoutTest, BuildTreeKeepsEverythingInDataBesideTheProgram) {
    // With "Data/" present, and with nothing yet (it is made on first use).
    const QString portable = bin_ + QStringLiteral("/Data/");
    // With neither Data/ nor the share folder present, the portable Data/ folder is chosen even
    // before it exists.
    EXPECT_EQ(Find().userFolder, portable);
    ASSERT_TRUE(QDir().mkpath(portable));
    const DataLayout layout = Find();
    EXPECT_EQ(layout.userFolder, portable);
    EXPECT_EQ(layout.sharedFolder, portable);
    // Both roles share one folder, so the layout is not per user.
    EXPECT_FALSE(layout.IsPerUser());
}

TEST_F(DataLayoutTest, InstalledProgramReadsTheShareFolderAndWritesTheUsersDataFolder) {
    // Once the share folder exists, user data moves to a subfolder of the data home.
    ASSERT_TRUE(QDir().mkpath(shared_));
    const DataLayout layout = Find();
    EXPECT_EQ(layout.userFolder, home_ + QStringLiteral("/zemrapaizhao/"));
    EXPECT_EQ(layout.sharedFolder, shared_);
    EXPECT_TRUE(layout.IsPerUser());
}

TEST_F(DataLayoutTest, ReadOnlyProgramFolderWithoutShareFolderStillWritesOnlyForTheUser) {
    const QString portable = bin_ + QStringLiteral("/Data/");
    ASSERT_TRUE(QDir().mkpath(portable));
    // Makes Data/ and the program folder read-only. If this user can still write, for example as
    // root, the permissions are restored and the test is skipped.
    QFile::setPermissions(portable, QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(bin_, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(bin_).isWritable()) {
        QFile::setPermissions(bin_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "permissions do not bind this user";
    }
    const DataLayout layout = Find();
    // Permissions are restored before the checks so the temporary folder can still be removed when
    // an expectation fails.
    QFile::setPermissions(bin_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(portable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Writes go to the user's folder while the read-only Data/ still serves as the shared folder.
    EXPECT_EQ(layout.userFolder, home_ + QStringLiteral("/zemrapaizhao/"));
    EXPECT_EQ(layout.sharedFolder, portable);
}

TEST_F(DataLayoutTest, DataDirVariableOverridesBothLayouts) {
    ASSERT_TRUE(QDir().mkpath(shared_));
    // The doubled slash shows that the override is cleaned and given one trailing slash, and that
    // it serves both roles.
    const QString own = root_.path() + QStringLiteral("/own//data");
    const DataLayout layout = Find(own);
    EXPECT_EQ(layout.userFolder, root_.path() + QStringLiteral("/own/data/"));
    EXPECT_EQ(layout.sharedFolder, layout.userFolder);
}

TEST(InstalledModuleFolder, LiesBesideTheSharedDataUnderThePrefix) {
    // The module folder is the program folder plus the build's relative path, cleaned, so it stays
    // under the prefix.
    EXPECT_EQ(
        InstalledModuleFolder(QStringLiteral("/opt/z/bin")),
        QDir::cleanPath(QStringLiteral("/opt/z/bin/") + QLatin1String(ZEMRA_MODULES_FROM_PROGRAM)) +
            QLatin1Char('/'));
    EXPECT_TRUE(InstalledModuleFolder(QStringLiteral("/opt/z/bin")).startsWith(u"/opt/z/"));
}

}  // namespace
