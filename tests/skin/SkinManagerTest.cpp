// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QProcess>

#include "SkinTestSupport.h"
#include "skin/ButtonRecord.h"
#include "skin/ColorRecord.h"
#include "skin/CursorRecord.h"
#include "skin/DialogRecord.h"
#include "skin/FontRecord.h"
#include "skin/ImageListRecord.h"
#include "skin/ImageRecord.h"
#include "skin/ProgressRecord.h"
#include "skin/RawRecord.h"
#include "skin/SkinManager.h"
#include "skin/SliderRecord.h"
#include "skin/StaticRecord.h"
#include "skin/StretchBarRecord.h"
#include "skin/SystemColours.h"
#include "skin/TextRecord.h"

namespace {

// A skin folder with two pictures, ready for a ResSection.
class SkinManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_.WritePng(u"img/button.png"_qs, QSize(90, 20), Qt::blue);
        folder_.WritePng(u"img/icon.png"_qs, QSize(16, 16), Qt::green);
    }

    // Writes config.xml with the given ResSection body and Global version, then loads the whole
    // folder. It returns the manager's own result, so a failing test can print LastError(). The
    // default version "1" is the only version the cases below accept.
    bool Load(const QString& resSection, const QString& version = u"1"_qs) {
        folder_.WriteConfig(resSection, version);
        return manager_.Load(folder_.path());
    }
    // Writes the config bytes as given, so a test can build documents that WriteConfig would never
    // produce, such as a missing Global section or an unclosed tag.
    bool LoadConfig(const QByteArray& config) {
        folder_.Write(u"config.xml"_qs, config);
        return manager_.Load(folder_.path());
    }

    // Builds one Image record. The default path uses a backslash, so the loader must accept it as
    // a folder separator. For example, Image(1) gives <Image
    // Id="1"><Path>img\button.png</Path></Image>.
    static QString Image(int id, const char* path = "img\\button.png") {
        return QStringLiteral("<Image Id=\"%1\"><Path>%2</Path></Image>")
            .arg(id)
            .arg(QString::fromLatin1(path));
    }

    // gtest builds a new fixture for each test, so every test starts from its own folder. Each
    // Load in a test overwrites config.xml in that folder.
    SkinFolder folder_;
    // One manager serves every load within a test, which lets FailedLoadKeepsTheEarlierRecords
    // compare record addresses across loads.
    SkinManager manager_;
};

// Three records of three types load from one ResSection. The button keys left out (Format,
// StateStyle, StateLayout and both colours) must come out as the defaults checked below, and the
// colours are taken from SystemColours.
TEST_F(SkinManagerTest, LoadsTheDocumentedExample) {
    ASSERT_TRUE(Load(Image(100) + u"<Font Id=\"200\"><Name>WenQuanYi Micro Hei</Name>"
                                  "<Size>12</Size></Font>"
                                  "<Button Id=\"300\"><ImageRes>100</ImageRes><Font>200</Font>"
                                  "</Button>"_qs))
        << manager_.LastError().toStdString();
    EXPECT_EQ(manager_.Records().size(), 3u);
    const ButtonRecord* button = manager_.FindStyle<ButtonRecord>(300);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->imageRes, 100u);
    EXPECT_EQ(button->font, 200u);
    EXPECT_EQ(button->format, 1u);
    EXPECT_EQ(button->stateStyle, 3u);
    EXPECT_EQ(button->stateLayout, 19u);
    EXPECT_EQ(button->normalColor, SystemColours::Get().buttonText);
    EXPECT_EQ(button->disableColor, SystemColours::Get().greyText);
    ASSERT_NE(manager_.ImageOf(100), nullptr);
    EXPECT_EQ(manager_.ImageOf(100)->size(), QSize(90, 20));
    // ImageOf and FontHandle answer only for records of their own type. Id 300 is a Button, so
    // both return null for it.
    ASSERT_NE(manager_.FontHandle(200), nullptr);
    EXPECT_EQ(manager_.FontHandle(300), nullptr);
    EXPECT_EQ(manager_.ImageOf(300), nullptr);
    // A lookup must name the record's own type.
    EXPECT_EQ(manager_.FindStyle(300, StyleTypeCode::kImage), nullptr);
    EXPECT_EQ(manager_.FindStyle(300, StyleTypeCode::kButton), button);
    // A load that succeeds leaves LastError empty.
    EXPECT_TRUE(manager_.LastError().isEmpty());
}

// Each row describes one config. The loads field gives the expected Load result, and errorPart
// must appear in LastError(). An empty errorPart matches any message, including the empty one
// after a success, because QString::contains is true for an empty string.
struct ConfigCase {
    const char* what;
    const char* resSection;
    const char* version;
    bool loads;
    const char* errorPart;  // a part of LastError() that names the cause
};

// Reuses the SkinManagerTest folder and helpers, so every parameter row loads against the same two
// pictures.
class SkinManagerConfig : public SkinManagerTest, public testing::WithParamInterface<ConfigCase> {};

TEST_P(SkinManagerConfig, AcceptsOrRejectsTheSkin) {
    const ConfigCase& c = GetParam();
    EXPECT_EQ(Load(QString::fromUtf8(c.resSection), QString::fromUtf8(c.version)), c.loads);
    EXPECT_TRUE(manager_.LastError().contains(QString::fromUtf8(c.errorPart)))
        << manager_.LastError().toStdString();
}

// A minimal valid pair, Image 1 and a Button pointing at it. FailedLoadKeepsTheEarlierRecords uses
// it as the config that loads.
const char kButton[] =
    "<Image Id=\"1\"><Path>img/button.png</Path></Image><Button Id=\"2\"><ImageRes>1</ImageRes>"
    "</Button>";

// The rows pin down these rules. Type names match without regard to case, but attribute names do
// not. A reference must name a record read earlier and of the right type. A Button's ImageRes may
// not be 0, while Progress images may. A version with a leading space still counts as 1. Text
// records always load.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinManagerConfig,
    testing::Values(
        ConfigCase{"empty ResSection", "", "1", true, ""},
        ConfigCase{"version 2", "", "2", false, "Version is \"2\""},
        ConfigCase{"version word", "", "one", false, "Version is \"one\""},
        ConfigCase{"version after a space", "", " 1", true, ""},
        ConfigCase{"type names ignore case",
                   "<image Id='1'><Path>img/button.png</Path></image>"
                   "<BUTTON Id='2'><ImageRes>1</ImageRes></BUTTON>",
                   "1", true, ""},
        ConfigCase{"attribute names keep case",
                   "<Image Id='1'><Path>img/button.png</Path></Image>"
                   "<Button id='2'><ImageRes>1</ImageRes></Button>",
                   "1", false, "attribute Id"},
        ConfigCase{"unknown type", "<Widget Id='1'/>", "1", false, "no record type"},
        ConfigCase{"forward reference",
                   "<Button Id='2'><ImageRes>1</ImageRes></Button>"
                   "<Image Id='1'><Path>img/button.png</Path></Image>",
                   "1", false, "key ImageRes: no Image record with Id 1"},
        ConfigCase{"button without ImageRes", "<Button Id='2'><Font>0</Font></Button>", "1", false,
                   "key ImageRes"},
        ConfigCase{"button with ImageRes 0",
                   "<Image Id='0'><Path>img/button.png</Path></Image>"
                   "<Button Id='2'><ImageRes>0</ImageRes></Button>",
                   "1", false, "key ImageRes"},
        ConfigCase{"progress may use image 0",
                   "<Image Id='0'><Path>img/button.png</Path></Image>"
                   "<Progress Id='2'><ImageFrame>0</ImageFrame><ImageStep>0</ImageStep></Progress>",
                   "1", true, ""},
        ConfigCase{"progress needs its step image",
                   "<Image Id='5'><Path>img/button.png</Path></Image>"
                   "<Progress Id='2'><ImageFrame>5</ImageFrame></Progress>",
                   "1", false, "key ImageStep"},
        ConfigCase{"picture missing", "<Image Id='1'><Path>img/none.png</Path></Image>", "1", false,
                   "key Path"},
        ConfigCase{"colour with commas", "<Color Id='1'><Color>255,0,0</Color></Color>", "1", false,
                   "key Color"},
        ConfigCase{"font without size", "<Font Id='1'><Name>x</Name></Font>", "1", false,
                   "key Size"},
        ConfigCase{"button ResRef to a Static",
                   "<Static Id='1'/><Button Id='2'><ResRef>1</ResRef></Button>", "1", false,
                   "key ResRef"},
        ConfigCase{"dialog icon missing", "<Dialog Id='1'><IconRes>9</IconRes></Dialog>", "1",
                   false, "key IconRes"},
        ConfigCase{"dialog title font missing", "<Dialog Id='1'><TitleFont>9</TitleFont></Dialog>",
                   "1", false, "key TitleFont"},
        ConfigCase{"static font missing", "<Static Id='1'><Font>9</Font></Static>", "1", false,
                   "key Font"},
        ConfigCase{"tooltip text missing",
                   "<Image Id='1'><Path>img/button.png</Path></Image>"
                   "<Button Id='2'><ImageRes>1</ImageRes><TipText>7</TipText></Button>",
                   "1", false, "key TipText"},
        ConfigCase{"stretch bar without scroll bar",
                   "<Image Id='1'><Path>img/button.png</Path></Image>"
                   "<Button Id='2'><ImageRes>1</ImageRes></Button>"
                   "<StretchBar Id='3'><BarRes>2</BarRes></StretchBar>",
                   "1", false, "key ScrollBarRes"},
        ConfigCase{"raw file missing", "<Raw Id='1'><Path>none.bin</Path></Raw>", "1", false,
                   "key Path"},
        ConfigCase{"text never fails", "<Text Id='1'/>", "1", true, ""}),
    [](const testing::TestParamInfo<ConfigCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'. For example, "version 2" gives version_2.
        std::string name = info.param.what;
        for (char& c : name) {
            // isalnum takes its argument as an unsigned char value, and a plain char above 127
            // would be negative without the cast.
            c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// Each config breaks the document shape in one way: ResSection before Global, no ResSection, a
// lower-case root, a Global without Version, or an unclosed ResSection. Every resulting message
// begins with the file name.
TEST_F(SkinManagerTest, RejectsMisplacedOrMissingSections) {
    const char* configs[] = {
        "<SkinMgr><ResSection/><Global><Version>1</Version></Global></SkinMgr>",
        "<SkinMgr><Global><Version>1</Version></Global></SkinMgr>",
        "<skinmgr><Global><Version>1</Version></Global><ResSection/></skinmgr>",
        "<SkinMgr><Global/><ResSection/></SkinMgr>",
        "<SkinMgr><Global><Version>1</Version></Global><ResSection></SkinMgr>",
    };
    for (const char* config : configs) {
        EXPECT_FALSE(LoadConfig(config)) << config;
        EXPECT_TRUE(manager_.LastError().startsWith(u"config.xml: "_qs))
            << manager_.LastError().toStdString();
    }
    // Only the last config's message is checked here. The unclosed ResSection makes the error
    // point at the SkinMgr end tag.
    EXPECT_TRUE(manager_.LastError().contains(u"End tag 'SkinMgr'"_qs));
}

// A second record under Id 5, whatever its type, is dropped without failing the load. So only the
// first Text remains, and Records() holds one entry.
TEST_F(SkinManagerTest, FirstRecordUnderAnIdStays) {
    ASSERT_TRUE(
        Load(u"<Text Id='5'><Text>first</Text></Text><Color Id='5'><Color>1 2 3</Color>"
             "</Color><Text Id='5'><Text>second</Text></Text>"_qs));
    const TextRecord* text = manager_.FindStyle<TextRecord>(5);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, u"first"_qs);
    EXPECT_EQ(manager_.Records().size(), 1u);
}

// A config that fails part way does not replace what loaded before, and neither does a path that
// cannot be opened. The button keeps its address and the image its size until Clear() empties the
// manager.
TEST_F(SkinManagerTest, FailedLoadKeepsTheEarlierRecords) {
    ASSERT_TRUE(Load(QString::fromLatin1(kButton)));
    const ButtonRecord* before = manager_.FindStyle<ButtonRecord>(2);
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(Load(QString::fromLatin1(kButton) + u"<Widget Id='9'/>"_qs));
    EXPECT_EQ(manager_.FindStyle<ButtonRecord>(2), before);
    EXPECT_EQ(manager_.ImageOf(1)->size(), QSize(90, 20));
    // none.src does not exist. Load fails and still leaves the earlier records in place.
    EXPECT_FALSE(manager_.Load(folder_.FilePath(u"none.src"_qs)));
    EXPECT_EQ(manager_.FindStyle<ButtonRecord>(2), before);
    manager_.Clear();
    EXPECT_EQ(manager_.FindStyle<ButtonRecord>(2), nullptr);
}

// ResRef first copies every key of the referenced Button, then keys written in the new record
// override the copy. A value that does not parse, such as StateLayout "bad", is ignored, and the
// copied value stays.
TEST_F(SkinManagerTest, ButtonResRefCopiesThenKeysOverride) {
    ASSERT_TRUE(Load(Image(1) + Image(3, "img/icon.png") +
                     u"<Text Id='4'><Text>tip</Text></Text>"
                     "<Button Id='10'><Style>3</Style><ImageRes>1</ImageRes><Font>7</Font>"
                     "<Format>37</Format><NormalColor>1 2 3</NormalColor>"
                     "<DisableColor>4 5 6</DisableColor><RoundSize>4 5</RoundSize>"
                     "<StateStyle>4</StateStyle><FrameWidth>22</FrameWidth>"
                     "<StateLayout>23</StateLayout><TipText>4</TipText></Button>"
                     "<Button Id='11'><ResRef>10</ResRef></Button>"
                     "<Button Id='12'><ResRef>10</ResRef><ImageRes>3</ImageRes>"
                     "<StateLayout>bad</StateLayout><Format>0</Format></Button>"_qs))
        << manager_.LastError().toStdString();
    const ButtonRecord* base = manager_.FindStyle<ButtonRecord>(10);
    const ButtonRecord* copy = manager_.FindStyle<ButtonRecord>(11);
    const ButtonRecord* changed = manager_.FindStyle<ButtonRecord>(12);
    ASSERT_TRUE(base && copy && changed);
    for (const ButtonRecord* b : {copy, changed}) {
        EXPECT_EQ(b->style, 3u);
        EXPECT_EQ(b->font, 7u);
        // A colour triple packs red into the lowest byte: "1 2 3" gives 0x00030201.
        EXPECT_EQ(b->normalColor, 0x00030201u);
        EXPECT_EQ(b->disableColor, 0x00060504u);
        EXPECT_EQ(b->roundSize, (StylePair{4, 5}));
        EXPECT_EQ(b->stateStyle, 4u);
        EXPECT_EQ(b->frameWidth, 22u);
        EXPECT_EQ(b->stateLayout, 23u);  // a bad value keeps what ResRef gave
        EXPECT_EQ(b->tipText, 4u);
    }
    // Button 11 keeps the copied ImageRes and Format. Button 12 overrides both, and its Format 0
    // is taken as a real value rather than as unset.
    EXPECT_EQ(copy->imageRes, 1u);
    EXPECT_EQ(copy->format, 37u);
    EXPECT_EQ(changed->imageRes, 3u);
    EXPECT_EQ(changed->format, 0u);
}

// A Static with no keys gets format 0, the key colour for hover and visited, and the system button
// text colour as its normal colour. ResRef copies style, font and hover colour from Static 3, and
// Static 4's own Format 0 replaces the copied 37.
TEST_F(SkinManagerTest, StaticResRefAndDefaults) {
    ASSERT_TRUE(
        Load(u"<Font Id='1'><Name>WenQuanYi Micro Hei</Name><Size>-12</Size></Font>"
             "<Static Id='2'/>"
             "<Static Id='3'><Style>7</Style><Font>1</Font><Format>37</Format>"
             "<HoverColor>0 0 255</HoverColor></Static>"
             "<Static Id='4'><ResRef>3</ResRef><Format>0</Format></Static>"_qs))
        << manager_.LastError().toStdString();
    const StaticRecord* plain = manager_.FindStyle<StaticRecord>(2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->format, 0u);
    EXPECT_EQ(plain->hoverColor, kSkinKeyColour);
    EXPECT_EQ(plain->visitedColor, kSkinKeyColour);
    EXPECT_EQ(plain->normalColor, SystemColours::Get().buttonText);
    const StaticRecord* derived = manager_.FindStyle<StaticRecord>(4);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->style, 7u);
    EXPECT_EQ(derived->font, 1u);
    // "0 0 255" puts 255 in the third byte, giving 0x00FF0000.
    EXPECT_EQ(derived->hoverColor, 0x00FF0000u);
    EXPECT_EQ(derived->format, 0u);
}

// Covers how numbers are read: colour triples, rects of four, pairs of two, signs, trailing units
// and repeated keys.
TEST_F(SkinManagerTest, ValueSyntaxes) {
    ASSERT_TRUE(Load(Image(1, "img/icon.png") +
                     u"<Color Id='10'><Color>255 0 0</Color></Color>"
                     "<Color Id='11'><Color>256 0 0</Color></Color>"
                     "<Color Id='12'><Color> 1\n2\t3 trailing</Color></Color>"
                     "<Dialog Id='20'><IconRes>1</IconRes><IconRect>1 2 3</IconRect>"
                     "<BtnClsRect>30 2 28 20</BtnClsRect><TitleOffset>-5 +6</TitleOffset>"
                     "<CaptionHeight>29px</CaptionHeight><Style>1</Style><Style>2</Style>"
                     "<BkgColor>255 0 255</BkgColor></Dialog>"
                     "<Dialog Id='21'/>"
                     "<ImageList Id='30'/>"
                     "<Slider Id='40'><ImageChannel>1</ImageChannel><ImageThumb>1</ImageThumb>"
                     "<ThumbSize>2 3</ThumbSize><ChannelSize>1 x</ChannelSize></Slider>"_qs))
        << manager_.LastError().toStdString();
    // "255 0 0" gives 0x000000FF, because red sits in the low byte.
    EXPECT_EQ(manager_.FindStyle<ColorRecord>(10)->color, 0x000000FFu);
    // A channel of 256 neither wraps into the next byte nor clamps to 255; the whole colour comes
    // out 0.
    EXPECT_EQ(manager_.FindStyle<ColorRecord>(11)->color, 0x00000000u);
    // Any whitespace, newlines and tabs included, separates the numbers, and text after the third
    // number is ignored.
    EXPECT_EQ(manager_.FindStyle<ColorRecord>(12)->color, 0x00030201u);

    const DialogRecord* dialog = manager_.FindStyle<DialogRecord>(20);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->iconRect, StyleRect{});  // three numbers are no rect
    EXPECT_EQ(dialog->btnClsRect, (StyleRect{{30, 2, 28, 20}}));
    EXPECT_EQ(dialog->titleOffset, (StylePair{-5, 6}));
    EXPECT_EQ(dialog->captionHeight, 29u);  // reading stops where the number does
    EXPECT_EQ(dialog->style, 1u);           // the first occurrence counts
    // BkgColor "255 0 255" compares equal to kSkinKeyColour, the same value that an unset
    // TitleColor holds.
    EXPECT_EQ(dialog->bkgColor, kSkinKeyColour);
    EXPECT_EQ(dialog->titleColor, kSkinKeyColour);
    // A Dialog with no keys takes its background from the system button face colour.
    EXPECT_EQ(manager_.FindStyle<DialogRecord>(21)->bkgColor, SystemColours::Get().buttonFace);

    // An ImageList with no keys gets fixed frame and hover colours, and kSkinKeyColour as its
    // bkgImage value.
    const ImageListRecord* list = manager_.FindStyle<ImageListRecord>(30);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->frameColor, 0x0099A8ACu);
    EXPECT_EQ(list->hoverColor, 0x00F9FBE4u);
    EXPECT_EQ(list->bkgImage, kSkinKeyColour);

    const SliderRecord* slider = manager_.FindStyle<SliderRecord>(40);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->thumbSize, (StylePair{2, 3}));
    // "1 x" has only one number, so ChannelSize stays zero instead of taking half a pair.
    EXPECT_TRUE(slider->channelSize.IsZero());
}

TEST_F(SkinManagerTest, TextEscapes) {
    ASSERT_TRUE(
        Load(u"<Text Id='1'><Text>a\\nb</Text></Text>"
             "<Text Id='2'><Text>c:\\x</Text></Text>"
             "<Text Id='3'><Text>end\\</Text></Text>"
             "<Text Id='4'><Text>\\\\\\t\\r&amp;</Text></Text>"_qs));
    EXPECT_EQ(manager_.FindStyle<TextRecord>(1)->text, u"a\nb"_qs);
    EXPECT_EQ(manager_.FindStyle<TextRecord>(2)->text, u"c:\\x"_qs);
    EXPECT_EQ(manager_.FindStyle<TextRecord>(3)->text, u"end"_qs);
    EXPECT_EQ(manager_.FindStyle<TextRecord>(4)->text, u"\\\t\r&"_qs);
}

// Font records become QFonts. Bold 2 still gives bold, and the Italic, Underline and Strikeout
// flags carry over. The family check needs that face installed on the machine running the test.
TEST_F(SkinManagerTest, FontsBecomeQFonts) {
    ASSERT_TRUE(
        Load(u"<Font Id='1'><Name>WenQuanYi Micro Hei</Name><Size>-14</Size>"
             "<Bold>2</Bold><Italic>1</Italic><Underline>1</Underline>"
             "<Strikeout>1</Strikeout></Font>"
             "<Font Id='2'><Name>No Such Face</Name><Size>20</Size></Font>"_qs));
    const QFont* bold = manager_.FontHandle(1);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->pixelSize(), 14);  // a negative size is the character height
    EXPECT_EQ(bold->weight(), QFont::Bold);
    EXPECT_TRUE(bold->italic() && bold->underline() && bold->strikeOut());
    EXPECT_EQ(QFontInfo(*bold).family(), u"WenQuanYi Micro Hei"_qs);

    // A positive size is the whole cell: the characters come out smaller, and a missing face
    // falls back to one that has Chinese characters.
    const QFont* cell = manager_.FontHandle(2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->weight(), QFont::Normal);
    EXPECT_LE(cell->pixelSize(), 20);
    EXPECT_LE(QFontMetrics(*cell).height(), 21);
    EXPECT_TRUE(QFontMetrics(*cell).inFont(QChar(0x8BBE)));
}

// Raw records keep the file's bytes, an empty file included, and backslash paths find files in
// subfolders. A Cursor keeps the hot spot stored in its file, here 7,8.
TEST_F(SkinManagerTest, RawCursorAndPackagedSkin) {
    folder_.Write(u"data/blob.bin"_qs, QByteArray("\0\1\2", 3));
    folder_.Write(u"data/empty.bin"_qs, QByteArray());
    folder_.Write(u"hand.cur"_qs, MakeCursorFile(Qt::black, 7, 8));
    ASSERT_TRUE(
        Load(u"<Raw Id='1'><Path>data\\blob.bin</Path></Raw>"
             "<Raw Id='2'><Path>data\\empty.bin</Path></Raw>"
             "<Cursor Id='3'><Path>hand.cur</Path></Cursor>"_qs))
        << manager_.LastError().toStdString();
    EXPECT_EQ(manager_.FindStyle<RawRecord>(1)->ByteCount(), 3u);
    EXPECT_EQ(manager_.FindStyle<RawRecord>(2)->ByteCount(), 0u);
    EXPECT_EQ(manager_.FindStyle<CursorRecord>(3)->cursor.hotSpot(), QPoint(7, 8));
}

// Fonts and cursors must not outlive the application object: the process-wide manager lets its
// records go with it (in a program of its own, whose application object can end).
TEST(SkinManagerInstance, ReleasesItsRecordsWithTheApplicationObject) {
    // Runs a helper binary from this test's own folder, passing it the packaged default skin found
    // under ZEMRA_BIN_DIR. If the helper does not finish within 60 seconds, the test fails.
    QProcess program;
    program.start(QCoreApplication::applicationDirPath() + u"/skin_instance_exit"_qs,
                  {qEnvironmentVariable("ZEMRA_BIN_DIR") + u"/Data/Skin/default.src"_qs});
    ASSERT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit)
        << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0)
        << "2: the skin did not load; 1: records outlived the application";
}

}  // namespace
