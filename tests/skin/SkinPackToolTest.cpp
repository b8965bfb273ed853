// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include "PreviewControls.h"
#include "SkinPackCommands.h"
#include "SkinPackageWriter.h"
#include "SkinPreview.h"
#include "SkinTestSupport.h"
#include "skin/SkinManager.h"
#include "skin/SkinSource.h"

namespace {

// Holds one run of the tool: its exit code and the text written to each of the two streams.
struct ToolRun {
    int code;
    QString out;
    QString err;
};

// Runs the command in this process with both streams writing into the returned strings, so tests
// can check messages without starting a separate program.
ToolRun Skinpack(const QStringList& arguments) {
    ToolRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = RunSkinPack(arguments, out, err);
    return run;
}

// Reads a whole file. If the file cannot be opened, it records a failed expectation without
// stopping the test and returns empty bytes.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class SkinPackTool : public testing::Test {
  protected:
    // The config names images\B.PNG, while the folder is Images and the file is b.png, so the load
    // depends on lookup without regard to case. The .hidden file checks that hidden files stay out
    // of packages.
    void SetUp() override {
        folder_.WritePng(u"Images/b.png"_qs, QSize(30, 10), Qt::red);
        folder_.WritePng(u"images2/a.png"_qs, QSize(4, 4), Qt::blue);
        folder_.Write(u"a.txt"_qs, "text");
        folder_.Write(u".hidden"_qs, "never packed");
        folder_.WriteConfig(
            u"<Image Id='1'><Path>images\\B.PNG</Path></Image>"
            "<Button Id='2'><ImageRes>1</ImageRes></Button>"_qs);
    }
    // Builds paths in a temporary output folder kept apart from the skin folder, so a pack never
    // picks up its own results.
    QString Out(const char* name) const { return out_.filePath(QString::fromLatin1(name)); }

    SkinFolder folder_;
    QTemporaryDir out_;
};

// Packing twice gives identical bytes. The package lists its entries in a fixed order and returns
// b.png for a name that uses a forward slash and a different case. verify accepts both the package
// and the folder, and reports the two records.
TEST_F(SkinPackTool, PackWritesAStablePackageThatReadsBackLikeTheFolder) {
    const ToolRun packed = Skinpack({u"pack"_qs, folder_.path(), Out("a.src")});
    ASSERT_EQ(packed.code, 0) << packed.err.toStdString();
    ASSERT_EQ(Skinpack({u"pack"_qs, folder_.path(), Out("b.src")}).code, 0);
    EXPECT_EQ(ReadAll(Out("a.src")), ReadAll(Out("b.src")));

    SkinSource source;
    ASSERT_TRUE(source.Open(Out("a.src")));
    std::u16string names;
    for (const SkinEntry& entry : source.Entries()) {
        names += entry.name + u";";
    }
    // Case-insensitive order at each level, each folder before its contents, hidden files out.
    EXPECT_EQ(names, u"a.txt;config.xml;Images\\;Images\\b.png;images2\\;images2\\a.png;");
    QByteArray bytes;
    ASSERT_TRUE(source.ReadBytes(u"images/b.png"_qs, &bytes));
    EXPECT_EQ(bytes, ReadAll(folder_.FilePath(u"Images/b.png"_qs)));

    EXPECT_EQ(Skinpack({u"verify"_qs, Out("a.src")}).code, 0);
    const ToolRun verified = Skinpack({u"verify"_qs, folder_.path()});
    EXPECT_EQ(verified.code, 0);
    EXPECT_TRUE(verified.out.contains(u"2 records"_qs)) << verified.out.toStdString();
}

// The second pack must not take in the package that the first pack left inside the folder.
TEST_F(SkinPackTool, PackingIntoTheFolderLeavesThePackageOut) {
    const QString inside = folder_.FilePath(u"default.src"_qs);
    ASSERT_EQ(Skinpack({u"pack"_qs, folder_.path(), inside}).code, 0);
    ASSERT_EQ(Skinpack({u"pack"_qs, folder_.path(), inside}).code, 0);
    SkinSource source;
    ASSERT_TRUE(source.Open(inside));
    QByteArrayView view;
    EXPECT_FALSE(source.Find(u"default.src"_qs, &view));
}

// Names longer than the entry head can hold are refused, naming the file and the limit, and
// leave no package (nor a temporary file) behind; a name at the limit reads back whole.
TEST_F(SkinPackTool, PackRefusesEntryNamesPastTheLimitAndRoundTripsOneAtIt) {
    // A folder of 200 characters keeps every single name within what the file system allows.
    const QString folder = QString(200, u'f');
    // Length check: 200 + 1 + (kLongestEntryName - 201) = kLongestEntryName characters, which
    // stays the same once '/' becomes '\'.
    const QString atLimit = folder + u"/"_qs + QString(kLongestEntryName - 201, u'a');
    folder_.Write(atLimit, "at the limit");
    const ToolRun packed = Skinpack({u"pack"_qs, folder_.path(), Out("limit.src")});
    ASSERT_EQ(packed.code, 0) << packed.err.toStdString();
    SkinSource source;
    ASSERT_TRUE(source.Open(Out("limit.src")));
    QString packedName = atLimit;
    packedName.replace(u'/', u'\\');
    ASSERT_EQ(packedName.size(), kLongestEntryName);
    bool listed = false;
    for (const SkinEntry& entry : source.Entries()) {
        listed = listed || QString::fromStdU16String(entry.name) == packedName;
    }
    EXPECT_TRUE(listed);
    QByteArray bytes;
    ASSERT_TRUE(source.ReadBytes(atLimit, &bytes));
    EXPECT_EQ(bytes, "at the limit");
    // Whatever follows the long entry is still found.
    EXPECT_TRUE(source.ReadBytes(u"images2/a.png"_qs, &bytes));

    // One character longer: 200 + 1 + (kLongestEntryName - 200) = kLongestEntryName + 1.
    const QString pastLimit = folder + u"/"_qs + QString(kLongestEntryName - 200, u'b');
    folder_.Write(pastLimit, "one past the limit");
    // A package already at the target path must survive a refused pack unchanged.
    QFile old(Out("old.src"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older package");
    old.close();
    const QStringList before = QDir(out_.path()).entryList(QDir::Files);
    // Refusal exits with code 1 whether the target is new or already exists. The message names the
    // long file and a limit of 258.
    for (const char* name : {"past.src", "old.src"}) {
        const ToolRun refused = Skinpack({u"pack"_qs, folder_.path(), Out(name)});
        EXPECT_EQ(refused.code, 1);
        EXPECT_TRUE(refused.err.contains(QString(kLongestEntryName - 200, u'b')))
            << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(u"at most 258 characters"_qs))
            << refused.err.toStdString();
    }
    // The output folder gains no file, and the old package still holds its bytes.
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files), before);
    EXPECT_EQ(ReadAll(Out("old.src")), "an older package");
}

// RawPackage builds package bytes by hand. list prints entries until one cannot be walked, says
// where it stopped, and still exits 0.
TEST_F(SkinPackTool, ListShowsEntriesAndWhereAWalkStops) {
    RawPackage package;
    package.entries = {{u"config.xml"_qs, "<a/>"}, {u"bad"_qs, "x", 0x20, 600}};
    QFile file(Out("damaged.src"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(package.Bytes());
    file.close();
    const ToolRun listed = Skinpack({u"list"_qs, Out("damaged.src")});
    EXPECT_EQ(listed.code, 0);
    EXPECT_TRUE(listed.out.contains(u"config.xml"_qs));
    EXPECT_FALSE(listed.out.contains(u"bad"_qs));
    EXPECT_TRUE(listed.out.contains(u"listing stopped"_qs)) << listed.out.toStdString();

    RawPackage beyond;
    beyond.entries = {{u"cut.bin"_qs, "xy", 0x20, {}, 99}};
    // With packageSize set to the bytes' own length, list is expected to report the entry as
    // reaching past the end.
    beyond.packageSize = uint32_t(beyond.Bytes().size());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(beyond.Bytes());
    file.close();
    EXPECT_TRUE(Skinpack({u"list"_qs, Out("damaged.src")}).out.contains(u"past the end"_qs));

    QByteArray corrupt = package.Bytes();
    // Flipping one bit inside the package is enough for list to refuse it with a checksum error
    // and exit code 1.
    corrupt[25] = char(corrupt[25] ^ 0x40);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(corrupt);
    file.close();
    const ToolRun bad = Skinpack({u"list"_qs, Out("damaged.src")});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.contains(u"checksum"_qs)) << bad.err.toStdString();
}

// For each broken config, verify exits 1 and names the failing record, key or version. A missing
// package also gives 1, while a missing argument or an unknown command gives 2.
TEST_F(SkinPackTool, VerifyNamesWhatFailed) {
    struct Case {
        QByteArray config;
        QString expected;
    };
    const Case cases[] = {
        {"<SkinMgr><Global><Version>1</Version></Global><ResSection></SkinMgr>",
         u"End tag 'SkinMgr' at offset"_qs},
        {ConfigXml(u"<Button Id='7'><ImageRes>3</ImageRes></Button>"_qs),
         u"<Button Id=\"7\">: key ImageRes: no Image record with Id 3"_qs},
        {ConfigXml(u"<Image Id='1'><Path>none.png</Path></Image>"_qs),
         u"<Image Id=\"1\">: key Path"_qs},
        {ConfigXml(QString(), u"2"_qs), u"Version is \"2\""_qs},
    };
    for (const Case& c : cases) {
        folder_.Write(u"config.xml"_qs, c.config);
        const ToolRun run = Skinpack({u"verify"_qs, folder_.path()});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.contains(c.expected)) << run.err.toStdString();
    }
    EXPECT_EQ(Skinpack({u"verify"_qs, Out("none.src")}).code, 1);
    EXPECT_EQ(Skinpack({u"verify"_qs}).code, 2);
    EXPECT_EQ(Skinpack({u"unknown"_qs}).code, 2);
}

// No key colour may show on the sheet: window corners are cut, not painted magenta.
bool HasKeyColour(const QImage& sheet) {
    for (int y = 0; y < sheet.height(); ++y) {
        // The sheet is in a 32-bit format, so each scan line can be read as QRgb values. The mask
        // drops alpha, leaving only the RGB bits to compare with magenta.
        const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
        for (int x = 0; x < sheet.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == 0xFF00FF) {
                return true;
            }
        }
    }
    return false;
}

// The default skin must draw a sheet taller than 2000 pixels with no key-colour pixel. The small
// folder skin still renders, and the preview command writes a PNG that loads back.
TEST_F(SkinPackTool, PreviewDrawsTheDefaultSkinAndCopesWithAnIncompleteOne) {
    SkinManager skin;
    ASSERT_TRUE(skin.Load(qEnvironmentVariable("ZEMRA_BIN_DIR") + u"/Data/Skin/default.src"_qs));
    const QImage sheet = SkinPreview(skin).Render();
    EXPECT_GT(sheet.height(), 2000);
    // HasKeyColour reads pixels as QRgb, so the sheet is converted to RGB32 first.
    EXPECT_FALSE(HasKeyColour(sheet.convertToFormat(QImage::Format_RGB32)));

    SkinManager small;
    ASSERT_TRUE(small.Load(folder_.path()));
    EXPECT_FALSE(SkinPreview(small).Render().isNull());
    const ToolRun run = Skinpack({u"preview"_qs, folder_.path(), Out("sheet.png")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_FALSE(QImage(Out("sheet.png")).isNull());
}

// The sheet draws through the controls' own rules: a text hovered or visited whose record leaves
// that colour unset (the key colour) keeps its normal colour instead of showing magenta.
TEST_F(SkinPackTool, PreviewTextsFollowTheControlsColourRules) {
    folder_.WriteConfig(
        u"<Static Id='5'><NormalColor>0 0 255</NormalColor></Static>"
        "<Static Id='6'><NormalColor>0 0 255</NormalColor>"
        "<HoverColor>0 128 0</HoverColor></Static>"_qs);
    SkinManager skin;
    ASSERT_TRUE(skin.Load(folder_.path())) << skin.LastError().toStdString();
    // Draws a Static in the given hover and visited state onto white, then samples one pixel
    // inside the block characters to learn the text colour.
    const auto ink = [&](uint32_t styleId, bool hovering, bool visited) {
        QImage image(60, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        preview::DrawStatic(painter, skin, styleId, image.rect(), u"████"_qs, hovering, visited,
                            true);
        painter.end();
        return QColor(image.pixel(8, 10));
    };
    // Static 5 sets neither HoverColor nor VisitedColor, so its hovered and visited text stays
    // blue. Static 6 sets a green hover colour, which shows.
    EXPECT_EQ(ink(5, false, false), QColor(0, 0, 255));
    EXPECT_EQ(ink(5, true, false), QColor(0, 0, 255));
    EXPECT_EQ(ink(5, false, true), QColor(0, 0, 255));
    EXPECT_EQ(ink(6, true, false), QColor(0, 128, 0));
}

}  // namespace
