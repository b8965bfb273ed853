// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/SceneShelf.h"

namespace {

// An installed program's two scene folders: the user's and the shipped, read-only one.
class SceneShelfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        user_ = root_.path() + QStringLiteral("/user/bianKuang/");
        shipped_ = root_.path() + QStringLiteral("/share/bianKuang/");
        hidden_ = root_.path() + QStringLiteral("/user/hidden-scenes.txt");
        QDir().mkpath(user_);
        QDir().mkpath(shipped_);
        for (const char* name : {"b-snow.gif", "D-stars.png", "爱心.png"}) {
            Make(shipped_ + QString::fromUtf8(name), "shipped");
        }
        Make(user_ + QStringLiteral("a-mine.png"), "user");
        Make(user_ + QStringLiteral("爱心.png"), "user");  // the user's own of a shipped name
    }

    static void Make(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    SceneShelf Shelf() const { return SceneShelf(user_, shipped_, hidden_); }

    QTemporaryDir root_;
    QString user_;
    QString shipped_;
    QString hidden_;
};

TEST_F(SceneShelfTest, ListsBothFoldersInNameOrderAndTheUsersFileWinsAName) {
    EXPECT_EQ(Shelf().Files(), (QStringList{user_ + u"a-mine.png"_qs, shipped_ + u"b-snow.gif"_qs,
                                            shipped_ + u"D-stars.png"_qs, user_ + u"爱心.png"_qs}));
}

TEST_F(SceneShelfTest, DeletingAShippedSceneHidesItForThisUserAndKeepsTheFile) {
    const SceneShelf shelf = Shelf();
    ASSERT_TRUE(shelf.Remove(shipped_ + u"b-snow.gif"_qs));
    EXPECT_TRUE(QFileInfo::exists(shipped_ + u"b-snow.gif"_qs));
    EXPECT_TRUE(shelf.Remove(shipped_ + u"b-snow.gif"_qs));  // twice is once
    EXPECT_EQ(shelf.HiddenNames(), QStringList{u"b-snow.gif"_qs});
    EXPECT_EQ(shelf.Files(), (QStringList{user_ + u"a-mine.png"_qs, shipped_ + u"D-stars.png"_qs,
                                          user_ + u"爱心.png"_qs}));

    // The user's own scene is deleted for real; the shipped one of that name then shows again.
    ASSERT_TRUE(shelf.Remove(user_ + u"爱心.png"_qs));
    EXPECT_FALSE(QFileInfo::exists(user_ + u"爱心.png"_qs));
    EXPECT_TRUE(shelf.Files().contains(shipped_ + u"爱心.png"_qs));

    // A download of a hidden scene's name lands in the user's folder and shows.
    Make(user_ + u"b-snow.gif"_qs, "again");
    EXPECT_TRUE(shelf.Files().contains(user_ + u"b-snow.gif"_qs));
}

TEST_F(SceneShelfTest, HidingThatCannotBeRecordedChangesNothing) {
    const SceneShelf shelf(user_, shipped_, root_.path() + u"/missing/folder/hidden.txt"_qs);
    EXPECT_FALSE(shelf.Remove(shipped_ + u"D-stars.png"_qs));
    EXPECT_TRUE(shelf.Files().contains(shipped_ + u"D-stars.png"_qs));
}

TEST_F(SceneShelfTest, OneFolderAloneDeletesItsFiles) {
    // The build tree: both scene folders are one.
    const SceneShelf shelf(shipped_, shipped_, hidden_);
    EXPECT_EQ(shelf.Files().size(), 3);
    ASSERT_TRUE(shelf.Remove(shipped_ + u"D-stars.png"_qs));
    EXPECT_FALSE(QFileInfo::exists(shipped_ + u"D-stars.png"_qs));
    EXPECT_FALSE(QFileInfo::exists(hidden_));
}

}  // namespace
