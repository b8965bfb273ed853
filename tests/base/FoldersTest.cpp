// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFileInfo>

#include "BaseTestFixture.h"

namespace {

using FoldersTest = BaseTest;

// Creates an empty file, which is closed when it goes out of scope.
void MakeFile(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST_F(FoldersTest, DataFolderIsCreatedAndTheOthersHangBelowIt) {
    // The data folder does not exist until GetDataFolder creates it. The scene and temp folders
    // are created on lookup; the sound folder is not.
    EXPECT_FALSE(QFileInfo::exists(dataDir_));
    EXPECT_EQ(GetDataFolder(), dataDir_);
    EXPECT_TRUE(QFileInfo(dataDir_).isDir());
    EXPECT_EQ(GetSoundFolder(), dataDir_ + QStringLiteral("Sound/"));
    EXPECT_EQ(GetSceneFolder(), dataDir_ + QStringLiteral("bianKuang/"));
    EXPECT_TRUE(QFileInfo(GetSceneFolder()).isDir());
    EXPECT_EQ(GetTempFolder(), dataDir_ + QStringLiteral("Temp/"));
    EXPECT_TRUE(QFileInfo(GetTempFolder()).isDir());
    EXPECT_FALSE(QFileInfo::exists(GetSoundFolder()));  // never created
}

TEST_F(FoldersTest, EnsureFolder) {
    const QString deep = root_.path() + QStringLiteral("/a/b/c");
    EXPECT_TRUE(EnsureFolder(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(EnsureFolder(deep));  // already there
    // An empty path is refused.
    EXPECT_FALSE(EnsureFolder(QString()));

    const QString file = root_.path() + QStringLiteral("/a/file");
    MakeFile(file);
    // A file at the path, or on the way to it, makes EnsureFolder fail without touching the file.
    EXPECT_FALSE(EnsureFolder(file));
    EXPECT_FALSE(EnsureFolder(file + QStringLiteral("/below")));
    EXPECT_TRUE(QFileInfo(file).isFile());  // the file in the way is left alone
}

TEST_F(FoldersTest, FileNamedLikeTheSceneFolderBlocksIt) {
    QDir().mkpath(dataDir_);
    MakeFile(dataDir_ + QStringLiteral("bianKuang"));
    // A file with the scene folder's name is not replaced by a folder.
    EXPECT_FALSE(QFileInfo(GetSceneFolder()).isDir());
}

TEST_F(FoldersTest, EditorFolderIsNoticedOnceInstalled) {
    const QByteArray oldPath = qgetenv("PATH");
    const QString bin = root_.path() + QStringLiteral("/editor-bin");
    // PATH holds only the not-yet-existing bin folder. Repeated lookups before the editor is
    // installed stay empty, and a miss is not kept once the file appears.
    setenv("PATH", bin.toLocal8Bit().constData(), 1);
    EXPECT_EQ(GetEditorFolder(), QString());
    EXPECT_EQ(GetEditorFolder(), QString());

    QDir().mkpath(bin);
    const QString editor = bin + QStringLiteral("/zemra");
    MakeFile(editor);
    // Only an executable file of that name on PATH counts, and its folder is returned with a
    // trailing slash.
    QFile(editor).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(GetEditorFolder(), bin + QLatin1Char('/'));
    setenv("PATH", oldPath.constData(), 1);
}

}  // namespace
