// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/NewFile.h"
#include "ui/photos/NewPictureFile.h"
#include "ui/photos/PictureNames.h"

namespace {

// A failed open ends only this helper, because a gtest fatal assertion returns from the current
// function. The calling test goes on.
void Touch(const QString& path, const QByteArray& bytes = "x") {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A missing or unreadable file reads as an empty array, so comparisons fail instead of crashing.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Hidden and System flags make dot-files visible. A leftover temporary such as ".zemra-…part"
// therefore shows in the listing, and tests can prove none remains.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class PictureFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // folder_ ends with a slash, so file names can be appended directly.
        folder_ = dir_.path() + u'/';
    }
    QTemporaryDir dir_;
    QString folder_;
};

TEST(PictureNamesTest, NamesHaveThreeSpacesAndAtLeastFourDigits) {
    // Numbers are zero-padded to four digits and wider ones are kept whole: 1 becomes 0001, 10000
    // stays 10000.
    EXPECT_EQ(PictureFileName(1, u"jpg"), QStringLiteral("zemra   0001.jpg"));
    EXPECT_EQ(PictureFileName(9999, u"gif"), QStringLiteral("zemra   9999.gif"));
    EXPECT_EQ(PictureFileName(10000, u"jpg"), QStringLiteral("zemra   10000.jpg"));
}

TEST(PictureNamesTest, ScanReadsTheNumberAsTheStripPatternDoes) {
    // The rules these cases fix are as follows. The exact word "zemra" at the start comes first,
    // then any whitespace, an optional sign and at least one digit. Whatever follows the digits is
    // ignored. A leading space, a different case or no digits gives nothing. A value too large for
    // int saturates at 2147483647.
    struct Case {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {"zemra   0001.jpg", 1},
        {"zemra12.jpg", 12},
        {"zemra\t 7 copy.jpg", 7},
        {"zemra   -3.jpg", -3},
        {"zemra+5.jpg", 5},
        {"photo.jpg", std::nullopt},
        {"Zemra 1.jpg", std::nullopt},  // the brand word is matched exactly
        {"zemra   .jpg", std::nullopt},
        {"zemra", std::nullopt},
        {" zemra1.jpg", std::nullopt},
        {"zemra99999999999999.jpg", 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanPictureNumber(QString::fromUtf8(c.name)), c.number) << c.name;
    }
}

TEST_F(PictureFolderTest, NextFreeNumberFillsGapsAndStartsWhereAsked) {
    // The result is the lowest unused number for that extension, at or above the optional start.
    // With 1 and 3 taken, 2 is free. Starting at 3, 3 is taken, so the result is 4.
    EXPECT_EQ(NextFreePictureNumber(folder_, u"jpg"), 1);
    Touch(folder_ + PictureFileName(1, u"jpg"));
    Touch(folder_ + PictureFileName(3, u"jpg"));
    Touch(folder_ + PictureFileName(2, u"gif"));  // another extension does not count
    EXPECT_EQ(NextFreePictureNumber(folder_, u"jpg"), 2);
    EXPECT_EQ(NextFreePictureNumber(folder_, u"jpg", 3), 4);
    EXPECT_EQ(NextFreePictureNumber(folder_, u"gif"), 1);
}

// Only regular files are listed: the directory with a picture name is skipped. The extension
// matches regardless of case (.JPG), and any name ScanPictureNumber accepts counts (zemra12.jpg).
// Order is by file name: the space after "zemra" sorts before "1", so zemra12.jpg comes last. A
// missing folder gives an empty list.
TEST_F(PictureFolderTest, ListsOnlyPictureNamesOfItsExtensionInNameOrder) {
    for (const char* name : {"zemra   0010.jpg", "zemra   0002.jpg", "zemra12.jpg", "photo.jpg",
                             "zemra   0003.gif", "zemra   0001.JPG", ".zemra-abc.part"}) {
        Touch(folder_ + QString::fromUtf8(name));
    }
    ASSERT_TRUE(QDir(folder_).mkdir(QStringLiteral("zemra   0004.jpg")));
    QStringList names;
    for (const QString& path : ListPictureFiles(folder_, u"jpg")) {
        names << QFileInfo(path).fileName();
    }
    EXPECT_EQ(names, QStringList({"zemra   0001.JPG", "zemra   0002.jpg", "zemra   0010.jpg",
                                  "zemra12.jpg"}));
    EXPECT_TRUE(ListPictureFiles(folder_ + QStringLiteral("missing/"), u"jpg").isEmpty());
}

// The new picture takes the next free number and leaves existing files untouched. A start of 5
// puts the sheet at 5 even though 3 and 4 are free. Entries, which includes hidden files, shows
// that no temporary file is left behind.
TEST_F(PictureFolderTest, NewPictureTakesTheNextFreeNumberAndLeavesNothingElse) {
    Touch(folder_ + PictureFileName(1, u"jpg"), "first");
    const NewPictureFile file = WriteNewPictureFile(folder_, u"jpg", "second");
    ASSERT_TRUE(file.ok()) << file.error;
    EXPECT_EQ(file.number, 2);
    EXPECT_EQ(file.path, folder_ + PictureFileName(2, u"jpg"));
    EXPECT_EQ(Read(file.path), QByteArray("second"));
    EXPECT_EQ(Read(folder_ + PictureFileName(1, u"jpg")), QByteArray("first"));
    // Continued above a number: the contact sheet after its photos.
    const NewPictureFile sheet = WriteNewPictureFile(folder_, u"jpg", "sheet", 5);
    EXPECT_EQ(sheet.number, 5);
    EXPECT_EQ(Entries(folder_),
              QStringList({"zemra   0001.jpg", "zemra   0002.jpg", "zemra   0005.jpg"}));
}

TEST_F(PictureFolderTest, AFailedSaveLeavesNoFileAndSaysWhy) {
    // A file where the folder should be: the same on every account, root's too.
    Touch(dir_.path() + QStringLiteral("/blocked"));
    const QString folder = dir_.path() + QStringLiteral("/blocked/photos/");
    const NewPictureFile file = WriteNewPictureFile(folder, u"jpg", "bytes");
    // The save fails with ENOTDIR, and the only entry left in the folder is the blocking file
    // itself.
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.error, ENOTDIR);
    EXPECT_EQ(Entries(folder_), QStringList({"blocked"}));
    // SaveFailedMessage turns the errno into a reason. The message names the folder with native
    // separators, says the photo was not saved, and reads ENOTDIR as a missing folder and ENOSPC
    // as insufficient disk space.
    const QString message = SaveFailedMessage(false, folder, file.error);
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(folder)));
    EXPECT_TRUE(message.contains(QStringLiteral("照片没有保存")));
    EXPECT_TRUE(message.contains(QStringLiteral("文件夹不存在")));
    EXPECT_TRUE(SaveFailedMessage(true, folder, ENOSPC).contains(QStringLiteral("磁盘空间不足")));
}

TEST_F(PictureFolderTest, RenameNeverReplacesAnExistingFile) {
    // The temporary gets a hidden ".zemra-" name inside the target folder. RenameNoReplace returns
    // an errno: EEXIST when the target exists, leaving both files as they were, and 0 once it has
    // moved the file to a free name.
    const TemporaryFileResult temporary = WriteTemporaryFile(folder_, "new", ".part");
    ASSERT_EQ(temporary.error, 0);
    EXPECT_TRUE(QFileInfo(temporary.path).fileName().startsWith(QStringLiteral(".zemra-")));
    const QString taken = folder_ + QStringLiteral("taken.jpg");
    Touch(taken, "old");
    EXPECT_EQ(RenameNoReplace(temporary.path, taken), EEXIST);
    EXPECT_EQ(Read(taken), QByteArray("old"));
    EXPECT_EQ(Read(temporary.path), QByteArray("new"));
    const QString free = folder_ + QStringLiteral("free.jpg");
    EXPECT_EQ(RenameNoReplace(temporary.path, free), 0);
    EXPECT_EQ(Read(free), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(temporary.path));
}

}  // namespace
