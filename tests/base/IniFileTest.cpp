// SPDX-License-Identifier: GPL-3.0-or-later
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <vector>

#include "base/IniFile.h"

namespace {

// Legacy code page (GB 18030) bytes of the texts the cases use.
const QByteArray kGbkComment = "; \xBE\xC9\xB0\xE6\xD7\xA2\xCA\xCD";  // ; 旧版注释
const QByteArray kGbkSection = "[\xBE\xC9\xB0\xE6\xC9\xE8\xD6\xC3]";  // [旧版设置]
const QByteArray kGbkEntry = "\xCB\xB5\xC3\xF7=\xD6\xD0\xCE\xC4";     // 说明=中文
// The old path uses backslashes, as written on the legacy system.
const QByteArray kGbkOldPath =
    "photopath=D:\\\xCE\xD2\xB5\xC4\xD5\xD5\xC6\xAC\\";  // D:\我的照片\ .
// The changed line in legacy-code-page bytes, which is what a legacy-code-page file receives.
const QByteArray kGbkNewPath = "photopath=/home/\xD3\xC3\xBB\xA7/\xD5\xD5\xC6\xAC/";
const QString kNewPath = QStringLiteral("/home/用户/照片/");
// The same line as UTF-8, which UTF-8 files and new files receive.
const QByteArray kUtf8NewPath = "photopath=" + kNewPath.toUtf8();

// Appends end after every line, the last included; e.g. Join({"a", "b"}, "\n") gives "a\nb\n".
QByteArray Join(std::initializer_list<QByteArray> lines, const QByteArray& end) {
    QByteArray file;
    for (const QByteArray& line : lines) {
        file += line + end;
    }
    return file;
}

// Encodes without a byte order mark; the cases prepend FF FE themselves.
QByteArray Utf16Le(const QString& text) {
    return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
}

// One file before and after setting section/key to value; name labels the generated test.
struct RoundTrip {
    const char* name;
    QByteArray before;
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

std::vector<RoundTrip> RoundTrips() {
    const QByteArray crlf = "\r\n";
    const QByteArray lf = "\n";
    const QString ohter = QStringLiteral("Ohter");
    const QString photopath = QStringLiteral("photopath");
    // The cases cover both line ends, and files in the legacy code page, in UTF-8, in UTF-8 with a
    // BOM and in UTF-16 with a BOM. They also cover a last line without a line end, a key added
    // inside its section before the blank line, and a new section appended after a blank line.
    // Lines whose value already matches are left untouched.
    return {
        {"pureGbkCrlf",
         Join({kGbkComment, "[Ohter]", kGbkOldPath, "gifsize=1", kGbkSection, kGbkEntry}, crlf),
         ohter, photopath, kNewPath,
         Join({kGbkComment, "[Ohter]", kGbkNewPath, "gifsize=1", kGbkSection, kGbkEntry}, crlf)},
        {"pureUtf8Lf",
         Join({"; 旧版注释", "[Ohter]", "photopath=/old/", "[旧版设置]", "说明=中文"}, lf), ohter,
         photopath, kNewPath,
         Join({"; 旧版注释", "[Ohter]", kUtf8NewPath, "[旧版设置]", "说明=中文"}, lf)},
        // Not all of it is UTF-8: the file is in the legacy code page, and so is the new line.
        {"mixed", Join({"; 新的注释", "[Ohter]", kGbkOldPath, kGbkSection, kGbkEntry}, crlf), ohter,
         photopath, kNewPath,
         Join({"; 新的注释", "[Ohter]", kGbkNewPath, kGbkSection, kGbkEntry}, crlf)},
        {"utf8WithByteOrderMark",
         "\xEF\xBB\xBF" + Join({"[Ohter]", "photopath=/old/", "[旧版设置]", "说明=中文"}, crlf),
         ohter, photopath, kNewPath,
         "\xEF\xBB\xBF" + Join({"[Ohter]", kUtf8NewPath, "[旧版设置]", "说明=中文"}, crlf)},
        {"utf16WithByteOrderMark",
         "\xFF\xFE" + Utf16Le(QStringLiteral("[Ohter]\r\nphotopath=/old/\r\n; 注释\r\n")), ohter,
         photopath, kNewPath,
         "\xFF\xFE" +
             Utf16Le(QStringLiteral("[Ohter]\r\nphotopath=%1\r\n; 注释\r\n").arg(kNewPath))},
        {"changedLastLineWithoutLineEnd", "[Ohter]\r\ngifsize=1\r\nphotopath=/old/", ohter,
         photopath, kNewPath, "[Ohter]\r\ngifsize=1\r\n" + kUtf8NewPath},
        {"addedAfterLastLineWithoutLineEnd", kGbkSection + "\r\n[Ohter]\r\ngifsize=1", ohter,
         photopath, kNewPath, kGbkSection + "\r\n[Ohter]\r\ngifsize=1\r\n" + kGbkNewPath},
        {"addedInsideItsSection", Join({"[Ohter]", "gifsize=1", "", kGbkSection, kGbkEntry}, crlf),
         ohter, photopath, kNewPath,
         Join({"[Ohter]", "gifsize=1", kGbkNewPath, "", kGbkSection, kGbkEntry}, crlf)},
        {"newSectionAtTheEnd", Join({kGbkComment, kGbkSection, kGbkEntry}, crlf),
         QStringLiteral("Device"), QStringLiteral("devicename"), QStringLiteral("test:1"),
         Join({kGbkComment, kGbkSection, kGbkEntry, "", "[Device]", "devicename=test:1"}, crlf)},
        {"newFileIsUtf8WithLf", QByteArray(), ohter, photopath, kNewPath,
         Join({"[Ohter]", kUtf8NewPath}, lf)},
        // The name, its spelling and the blanks around the '=' stay as written.
        {"rewriteKeepsTheNameAsWritten", "[OHTER]\n\tPhotoPath = /old/  \n", ohter, photopath,
         kNewPath, "[OHTER]\n\tPhotoPath = " + kNewPath.toUtf8() + "\n"},
        // A key that already reads as the value is not touched.
        {"sameValueKeepsTheLine", "[ohter]\r\n photoPath = \"/home/用户/照片/\" \r\n", ohter,
         photopath, kNewPath, "[ohter]\r\n photoPath = \"/home/用户/照片/\" \r\n"},
        // In the legacy code page "隆盲" is C2 A1 C3 A4, which is also valid UTF-8 ("¡ä"): such a
        // line is written as UTF-8 so that it reads back as written.
        {"legacyBytesThatReadAsUtf8", Join({kGbkSection, "[Ohter]", kGbkOldPath}, crlf), ohter,
         photopath, QStringLiteral("/隆盲/"),
         Join({kGbkSection, "[Ohter]", QStringLiteral("photopath=/隆盲/").toUtf8()}, crlf)},
    };
}

class IniRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Only the changed line differs; it reads back as written, and so does every other value.
TEST_P(IniRoundTrip, ChangesOnlyTheLineOfTheKey) {
    const RoundTrip& c = GetParam();
    IniFile ini;
    ini.Parse(c.before);
    // Parsing alone must not alter a single byte.
    EXPECT_EQ(ini.Bytes(), c.before) << "read and written unchanged";
    // After one SetValue only the key's line differs; parsing the result again reads the value
    // back.
    ASSERT_TRUE(ini.SetValue(c.section, c.key, c.value));
    EXPECT_EQ(ini.Bytes(), c.after);

    IniFile again;
    again.Parse(ini.Bytes());
    EXPECT_EQ(again.Value(c.section, c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(Files, IniRoundTrip, ::testing::ValuesIn(RoundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) {
                             return info.param.name;
                         });

// Each line is decoded on its own, as UTF-8 when valid and otherwise in the legacy code page. The
// file reports Gb18030 because it has legacy lines, and section and key names match without regard
// to case.
TEST(IniFileTest, ValuesReadAsUtf8WhenValidElseInTheLegacyCodePage) {
    IniFile ini;
    ini.Parse(Join({kGbkSection, kGbkEntry, "[Ohter]", kGbkOldPath, "utf8=照片"}, "\r\n"));
    EXPECT_EQ(ini.encoding(), IniEncoding::Gb18030);
    EXPECT_EQ(ini.Value(QStringLiteral("旧版设置"), QStringLiteral("说明")),
              QStringLiteral("中文"));
    EXPECT_EQ(ini.Value(QStringLiteral("ohter"), QStringLiteral("photopath")),
              QStringLiteral("D:\\我的照片\\"));
    EXPECT_EQ(ini.Value(QStringLiteral("Ohter"), QStringLiteral("utf8")), QStringLiteral("照片"));

    // Bytes of neither encoding are kept as they are, whatever they read as.
    const QByteArray broken = "[x]\nk=\x81\n\xFF\xFE\xFD\n";
    // Bytes valid in neither encoding stay untouched, and the new key follows them with the file's
    // LF line end.
    ini.Parse(broken);
    ASSERT_TRUE(ini.SetValue(QStringLiteral("x"), QStringLiteral("n"), QStringLiteral("1")));
    EXPECT_EQ(ini.Bytes(), broken + "n=1\n");
}

TEST(IniFileTest, AValueWithALineBreakIsRefusedAndChangesNothing) {
    IniFile ini;
    const QByteArray before = "[Ohter]\nphotopath=/old/\n";
    ini.Parse(before);
    // A CR or LF in a value would start new lines, so SetValue refuses such values for an existing
    // key and for a new one alike.
    for (const char* value : {"/a\n[Device]\ndevicename=x", "/a\r/"}) {
        EXPECT_FALSE(ini.SetValue(QStringLiteral("Ohter"), QStringLiteral("photopath"),
                                  QString::fromUtf8(value)));
        EXPECT_FALSE(
            ini.SetValue(QStringLiteral("New"), QStringLiteral("key"), QString::fromUtf8(value)));
    }
    EXPECT_EQ(ini.Bytes(), before);
}

}  // namespace
