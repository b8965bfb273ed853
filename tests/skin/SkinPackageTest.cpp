// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "SkinTestSupport.h"
#include "skin/CursorFile.h"
#include "skin/SkinChecksum.h"
#include "skin/SkinPackageListing.h"
#include "skin/SkinSource.h"
#include "skin/XmlDocument.h"

namespace {

// Adapts a QByteArray to the pointer-and-length form ListSkinPackage takes, so each case can list
// a package built in memory.
SkinPackageListing List(const QByteArray& bytes) {
    return ListSkinPackage(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           size_t(bytes.size()));
}

// Puts a ';' after each entry name, so one string comparison checks both the names and their
// order; an empty listing gives an empty string.
std::u16string Names(const SkinPackageListing& listing) {
    std::u16string names;
    for (const SkinEntry& e : listing.entries) {
        names += e.name + u";";
    }
    return names;
}

TEST(SkinChecksum, StartsAtZeroAndIsNotInverted) {
    // The expected value is the checksum of "abc" started from zero.
    EXPECT_EQ(SkinChecksum(reinterpret_cast<const uint8_t*>("abc"), 3), 0xCA6598D0u);
    // An empty range returns the starting value, here the default 0.
    EXPECT_EQ(SkinChecksum(nullptr, 0), 0u);
    // Continuing over a second range gives the same as one pass.
    const uint32_t part = SkinChecksum(reinterpret_cast<const uint8_t*>("a"), 1);
    EXPECT_EQ(SkinChecksum(reinterpret_cast<const uint8_t*>("bc"), 2, part), 0xCA6598D0u);
}

TEST(SkinPackageListing, EmptyPackageOpensWithNoEntries) {
    // An empty package is just the 20-byte header, so its size is forced to 20 and its checksum to
    // 0, which is what SkinChecksum gives over no bytes.
    RawPackage package;
    package.packageSize = 20;
    package.checksum = 0;
    const SkinPackageListing listing = List(package.Bytes());
    EXPECT_TRUE(listing.ok());
    EXPECT_TRUE(listing.entries.empty());
}

TEST(SkinPackageListing, EntriesInFileOrderWithOffsetsAndFolders) {
    RawPackage package;
    // A folder entry's size field is never used to skip: the next head follows its name.
    package.entries = {
        {u"img\\"_qs, {}, 0x10, {}, 7}, {u"img\\a.png"_qs, "AAAA"}, {u"config.xml"_qs, ""}};
    const SkinPackageListing listing = List(package.Bytes());
    ASSERT_TRUE(listing.ok());
    EXPECT_EQ(Names(listing), u"img\\;img\\a.png;config.xml;");
    EXPECT_TRUE(listing.entries[0].IsFolder());
    // The folder reports its size field, 7, although no data bytes follow it.
    EXPECT_EQ(listing.entries[0].dataSize, 7u);
    // Traced from the builder: 20 header bytes, the folder's 12-byte head and 10 name bytes
    // ("img\" is 4 UTF-16 units plus NUL), then the second 12-byte head and 20 name bytes (9 units
    // plus NUL), giving 74.
    EXPECT_EQ(listing.entries[1].dataOffset, 20u + 12 + 10 + 12 + 20);
    EXPECT_EQ(listing.entries[1].dataSize, 4u);
    // A walk that reaches the end of the package leaves no stop reason.
    EXPECT_EQ(listing.stopReason, nullptr);
}

TEST(SkinPackageListing, EveryByteUpToThePackageSizeIsChecked) {
    RawPackage package;
    package.entries = {{u"a.txt"_qs, "hello"}};
    package.trailing = "after";
    const QByteArray good = package.Bytes();
    ASSERT_TRUE(List(good).ok());
    // The trailing "after" is 5 bytes past the package size, so bytes from here on lie outside the
    // checked range.
    const int packageSize = good.size() - 5;
    // Starting at 20 skips the header; each body byte is flipped in its own copy, and only flips
    // past the package size may leave the listing ok.
    for (int i = 20; i < good.size(); ++i) {
        QByteArray changed = good;
        changed[i] = char(changed[i] ^ 0x01);
        EXPECT_EQ(List(changed).ok(), i >= packageSize) << "byte " << i;
    }
}

// One malformed package, the status it must produce, and a label printed when an expectation
// fails.
struct HeaderCase {
    const char* what;
    QByteArray bytes;
    SkinPackageListing::Status status;
};

TEST(SkinPackageListing, RejectsBadHeaders) {
    RawPackage wrongVersion;
    // A version other than the builder's default 0x00010000 is refused with kBadVersion.
    wrongVersion.version = 0x00020000;
    RawPackage wrongChecksum;
    wrongChecksum.entries = {{u"a"_qs, "x"}};
    // The forced value 1 differs from the checksum the body really has.
    wrongChecksum.checksum = 1;
    // A size beyond the file cannot be read, so the computed checksum is 0.
    RawPackage sizeBeyondFile;
    sizeBeyondFile.entries = {{u"a"_qs, "x"}};
    sizeBeyondFile.packageSize = 1000;
    QByteArray wrongMagic = RawPackage().Bytes();
    // Changing the first magic byte is enough for kBadMagic.
    wrongMagic[0] = 'N';
    // The 19 zero bytes are one short of the 20-byte header.
    const HeaderCase cases[] = {
        {"short", QByteArray(19, '\0'), SkinPackageListing::Status::kShortHeader},
        {"magic", wrongMagic, SkinPackageListing::Status::kBadMagic},
        {"version", wrongVersion.Bytes(), SkinPackageListing::Status::kBadVersion},
        {"checksum", wrongChecksum.Bytes(), SkinPackageListing::Status::kChecksumMismatch},
        {"size", sizeBeyondFile.Bytes(), SkinPackageListing::Status::kChecksumMismatch},
    };
    // Each rejected header leaves the entry list empty, whichever check failed.
    for (const HeaderCase& c : cases) {
        const SkinPackageListing listing = List(c.bytes);
        EXPECT_EQ(listing.status, c.status) << c.what;
        EXPECT_TRUE(listing.entries.empty()) << c.what;
    }
    // Storing the 0 that an unreadable range yields makes the oversized package pass, so here the
    // size is refused only through the checksum.
    sizeBeyondFile.checksum = 0;
    EXPECT_TRUE(List(sizeBeyondFile.Bytes()).ok());
}

TEST(SkinPackageListing, HeadLengthLimitEndsTheWalkQuietly) {
    // 531 is the longest head accepted; 532 ends the listing and keeps what came before.
    RawPackage longest;
    // For "second" the 531-byte head is 12 fixed bytes, 14 name bytes ("second" plus NUL) and the
    // 505 padding bytes added below.
    longest.entries = {{u"first"_qs, "1"}, {u"second"_qs, "2", 0x20, 531}};
    longest.entries[1].data += QByteArray(531 - 12 - 14, '\0');  // the head's unused name bytes
    // The 12 + 14 + 506 bytes written for this entry make 532, so a size field of 1 covers exactly
    // the one byte left past the 531-byte head.
    longest.entries[1].sizeField = 1;
    SkinPackageListing listing = List(longest.Bytes());
    EXPECT_EQ(Names(listing), u"first;second;");

    // The copy differs only in its head length, so one extra byte alone ends the walk; ok() stays
    // true and stopReason says why the walk stopped.
    RawPackage tooLong = longest;
    tooLong.entries[1].headLength = 532;
    listing = List(tooLong.Bytes());
    EXPECT_TRUE(listing.ok());
    EXPECT_EQ(Names(listing), u"first;");
    EXPECT_NE(listing.stopReason, nullptr);

    RawPackage tooShort;
    // 13 is less than the 16 bytes the head of "x" really uses (12 + 4 name bytes), and that also
    // ends the walk after the first entry.
    tooShort.entries = {{u"first"_qs, "1"}, {u"x"_qs, "2", 0x20, 13}};
    EXPECT_EQ(Names(List(tooShort.Bytes())), u"first;");
}

TEST(SkinPackageListing, NamesStopAtTheirFirstNulOrWithTheHead) {
    RawPackage package;
    // The longest name a head can hold has 259 characters and no room for its NUL (which the
    // builder writes anyway: it becomes the first two data bytes here).
    package.entries = {{QString(259, QLatin1Char('n')), "x", 0x20, 12 + 518, 3},
                       {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), "y"}};
    // The head length 12 + 518 holds exactly 259 UTF-16 units; the size field 3 covers the 2
    // spilled NUL bytes plus "x", so the second head is still found.
    const SkinPackageListing listing = List(package.Bytes());
    ASSERT_EQ(listing.entries.size(), 2u);
    EXPECT_EQ(listing.entries[0].name, std::u16string(259, u'n'));
    // The name stops at the embedded NUL and "cd" is dropped, while the head length still skips
    // all of it.
    EXPECT_EQ(listing.entries[1].name, u"ab");
}

// Fixture with a temporary directory; WritePackage always writes and truncates the same
// default.src, so each call replaces the previous package.
class SkinSourceTest : public testing::Test {
  protected:
    QString WritePackage(const QByteArray& bytes) {
        const QString path = dir_.filePath("default.src");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(SkinSourceTest, FindIgnoresCaseAndRefusesDataBeyondTheFile) {
    RawPackage package;
    package.entries = {{u"CONFIG.XML"_qs, "<a/>"}, {u"img\\Big.png"_qs, "12"}};
    // The last entry claims more data than the file holds: listed, but not found.
    package.entries.push_back({u"cut.bin"_qs, "xy", 0x20, {}, 5000});
    package.packageSize = uint32_t(package.Bytes().size());
    package.checksum.reset();
    // The size field 5000 claims data far past the end of these bytes, while packageSize and the
    // checksum cover only what was written, so the header still matches.
    QByteArray bytes = package.Bytes();
    SkinSource source;
    ASSERT_TRUE(source.Open(WritePackage(bytes)));
    EXPECT_TRUE(source.IsPackage());
    ASSERT_EQ(source.Entries().size(), 3u);

    QByteArrayView view;
    // Lookup folds case: the entry stored as "CONFIG.XML" is found as "config.xml".
    ASSERT_TRUE(source.Find(u"config.xml"_qs, &view));
    EXPECT_EQ(view.toByteArray(), "<a/>");
    // A '/' in the request matches the stored '\' separator, with case folded on both parts.
    EXPECT_TRUE(source.Find(u"IMG/big.PNG"_qs, &view));
    EXPECT_FALSE(source.Find(u"cut.bin"_qs, &view));
    EXPECT_FALSE(source.Find(u"missing"_qs, &view));
    XmlDocument document;
    // LoadConfig succeeds although the entry is stored as CONFIG.XML.
    EXPECT_TRUE(source.LoadConfig(document));
}

TEST_F(SkinSourceTest, EmptyPackageHasNoConfig) {
    RawPackage package;
    package.packageSize = 20;
    package.checksum = 0;
    SkinSource source;
    // A header-only package opens without error; the missing entries show only when config.xml is
    // asked for.
    ASSERT_TRUE(source.Open(WritePackage(package.Bytes())));
    XmlDocument document;
    EXPECT_FALSE(source.LoadConfig(document));
    QByteArray bytes;
    EXPECT_FALSE(source.ReadBytes(u"config.xml"_qs, &bytes));
}

TEST_F(SkinSourceTest, FailsOnMissingOrDamagedFiles) {
    SkinSource source;
    // A missing file fails and leaves a message in LastError.
    EXPECT_FALSE(source.Open(dir_.filePath("none.src")));
    EXPECT_FALSE(source.LastError().isEmpty());
    EXPECT_FALSE(source.Open(WritePackage("")));
    RawPackage package;
    package.entries = {{u"a"_qs, "x"}};
    QByteArray bytes = package.Bytes();
    // The last byte is the entry's data "x"; changing it breaks the body checksum while the header
    // stays intact.
    bytes[bytes.size() - 1] = 'y';
    EXPECT_FALSE(source.Open(WritePackage(bytes)));
    EXPECT_TRUE(source.LastError().contains(u"checksum"_qs));
    // A failed Open leaves no entries behind in the reused SkinSource.
    EXPECT_TRUE(source.Entries().empty());
}

TEST_F(SkinSourceTest, ReadsEveryKindOfFileInBothModes) {
    SkinFolder folder;
    folder.WritePng(u"img/red.png"_qs, QSize(3, 2), Qt::red);
    folder.Write(u"empty.bin"_qs, QByteArray());
    folder.Write(u"junk.png"_qs, "not a picture");
    folder.Write(u"arrow.cur"_qs, MakeCursorFile(Qt::blue, 3, 4));
    folder.Write(u"wait.ani"_qs, MakeAnimatedCursor(MakeCursorFile(Qt::green, 5, 6)));
    // An empty ResSection still gives a config that LoadConfig accepts.
    folder.WriteConfig(QString());

    // The package gets the same six files byte for byte, with '/' turned into the '\' package
    // names use, so both modes are checked against identical content.
    RawPackage package;
    for (const char* name :
         {"img/red.png", "empty.bin", "junk.png", "arrow.cur", "wait.ani", "config.xml"}) {
        QFile file(folder.FilePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        package.entries.push_back({QString::fromLatin1(name).replace(u'/', u'\\'), file.readAll()});
    }
    const QString packagePath = WritePackage(package.Bytes());

    // Every check runs once on the folder and once on the package, and the two must agree.
    for (const QString& path : {folder.path(), packagePath}) {
        SCOPED_TRACE(path.toStdString());
        SkinSource source;
        ASSERT_TRUE(source.Open(path));
        QImage image;
        // The mixed-case name with a backslash must resolve in folder mode as well as in the
        // package.
        ASSERT_TRUE(source.LoadImage(u"IMG\\Red.png"_qs, &image));
        EXPECT_EQ(image.size(), QSize(3, 2));
        EXPECT_EQ(image.pixel(1, 1), QColor(Qt::red).rgb());
        // Bytes that are not a picture, and a zero-length file, both fail to load as images.
        EXPECT_FALSE(source.LoadImage(u"junk.png"_qs, &image));
        EXPECT_FALSE(source.LoadImage(u"empty.bin"_qs, &image));

        // Starts non-empty so that a successful read of an empty file is seen to clear it.
        QByteArray bytes = "old";
        ASSERT_TRUE(source.ReadBytes(u"empty.bin"_qs, &bytes));
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_FALSE(source.ReadBytes(u"nothing.bin"_qs, &bytes));

        QCursor cursor;
        ASSERT_TRUE(source.LoadCursor(u"arrow.cur"_qs, &cursor));
        // The hot spot comes from the cursor file's directory entry as written by MakeCursorFile.
        EXPECT_EQ(cursor.hotSpot(), QPoint(3, 4));
        ASSERT_TRUE(source.LoadCursor(u"wait.ani"_qs, &cursor));
        // For the animated cursor the hot spot is taken from its first frame.
        EXPECT_EQ(cursor.hotSpot(), QPoint(5, 6));
        // A PNG is not accepted as a cursor.
        EXPECT_FALSE(source.LoadCursor(u"img/red.png"_qs, &cursor));

        XmlDocument document;
        EXPECT_TRUE(source.LoadConfig(document));
    }
}

TEST_F(SkinSourceTest, FolderPathGetsExactlyOneTrailingSeparator) {
    SkinFolder folder;
    SkinSource source;
    ASSERT_TRUE(source.Open(folder.path()));
    // Opening without a trailing separator adds one '/'.
    EXPECT_EQ(source.FolderPath(), folder.path() + u'/');
    ASSERT_TRUE(source.Open(folder.path() + u'/'));
    // Opening with a separator already present does not add a second.
    EXPECT_EQ(source.FolderPath(), folder.path() + u'/');
    EXPECT_FALSE(source.IsPackage());
    QByteArrayView view;
    EXPECT_FALSE(source.Find(u"config.xml"_qs, &view));  // lookups are for packages only
}

TEST_F(SkinSourceTest, FolderNamesMayNotLeaveTheFolder) {
    SkinFolder folder;
    folder.Write(u"inside/a.txt"_qs, "a");
    // secret.txt lives in the fixture's own directory, outside the folder opened below.
    QFile outside(dir_.filePath("secret.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("s");
    outside.close();

    SkinSource source;
    ASSERT_TRUE(source.Open(folder.path() + u"/inside"_qs));
    QByteArray bytes;
    EXPECT_TRUE(source.ReadBytes(u"a.txt"_qs, &bytes));
    EXPECT_FALSE(source.ReadBytes(u"..\\secret.txt"_qs, &bytes));
    // An absolute path to an existing file outside the folder is refused rather than opened
    // directly.
    EXPECT_FALSE(source.ReadBytes(dir_.filePath("secret.txt"), &bytes));
}

TEST(CursorFile, DamagedFilesDecodeToNothing) {
    const QByteArray good = MakeCursorFile(Qt::blue, 1, 1);
    // The cuts end the data inside the 6-byte header, inside the 16-byte directory entry, inside
    // the 40-byte bitmap header and within the pixels; each must give a null image, not a partial
    // one.
    for (qsizetype cut : {qsizetype(0), qsizetype(5), qsizetype(21), qsizetype(40), qsizetype(100),
                          good.size() - 200}) {
        EXPECT_TRUE(DecodeCursorFile(good.left(cut)).image.isNull()) << cut;
    }
    // Bytes 18 to 21 hold the image offset 22; setting the low byte to 0xFF and the high byte to
    // 0x7F makes it 0x7F0000FF, far past the file.
    QByteArray hugeOffset = good;
    hugeOffset[18] = char(0xFF);
    hugeOffset[21] = char(0x7F);
    EXPECT_TRUE(DecodeCursorFile(hugeOffset).image.isNull());
    const CursorPicture picture = DecodeCursorFile(good);
    ASSERT_FALSE(picture.image.isNull());
    // Column 0 lies in the transparent left half and column 31 in the opaque right half, so alpha
    // is taken from the pixel data.
    EXPECT_EQ(qAlpha(picture.image.pixel(0, 0)), 0);
    EXPECT_EQ(picture.image.pixel(31, 0), QColor(Qt::blue).rgb());
}

}  // namespace
