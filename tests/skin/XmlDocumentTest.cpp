// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <ostream>
#include <string>

#include "skin/XmlDocument.h"

namespace {

// Turns a UTF-8 literal into the UTF-16 text XmlDocument takes.
std::u16string U(const char* utf8) {
    return QString::fromUtf8(utf8).toStdU16String();
}

// Converts UTF-16 back to a std::string so failures print readably.
std::string S(const std::u16string& s) {
    return QString::fromStdU16String(s).toStdString();
}

struct ParseCase {
    const char* text;
    bool valid;
    const char* error;
};

// Lets gtest print a case by its input text.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class XmlParseErrors : public testing::TestWithParam<ParseCase> {};

// SetText's result and IsValid must agree, and ErrorText must name the first error with the UTF-16
// offset of the construct's '<'.
TEST_P(XmlParseErrors, ReportsTheFirstErrorExactly) {
    XmlDocument doc;
    EXPECT_EQ(doc.SetText(U(GetParam().text)), GetParam().valid);
    EXPECT_EQ(doc.IsValid(), GetParam().valid);
    EXPECT_EQ(S(doc.ErrorText()), GetParam().error);
}

// Offsets count UTF-16 units from the start of the text: in "<a><b></a>" b starts at 3 and the end
// tag at 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlParseErrors,
    testing::Values(
        ParseCase{"", false, "Empty document"}, ParseCase{"hello", false, "No root element"},
        ParseCase{"  \n ", false, "No root element"},
        ParseCase{"<a/><b/>", false, "Root element has sibling"},
        ParseCase{"<a><b></a>", false,
                  "End tag 'a' at offset 7 does not match start tag 'b' at offset 3"},
        ParseCase{"<a></b></a>", false, "No start tag for end tag 'b' at offset 3"},
        ParseCase{"<a><b>", false, "Element 'b' at offset 3 not ended"},
        ParseCase{"<a>", false, "Element 'a' at offset 0 not ended"},
        ParseCase{"<a><!-- x</a>", false, "Comment at offset 3 unterminated"},
        ParseCase{"<a><1/></a>", false, "Incorrect tag name character at offset 3"},
        ParseCase{"<a><!x></a>", false, "Incorrect ! tag at offset 3"},
        ParseCase{"<a><!-x></a>", false, "Incorrect comment tag at offset 3"},
        ParseCase{"<a><![x]></a>", false, "Incorrect tag at offset 3"},
        ParseCase{"<a><?pi", false, "Processing instruction at offset 3 unterminated"},
        ParseCase{"<a><![CDATA[x", false, "CDATA Section at offset 3 unterminated"},
        ParseCase{"<r><a b='></r>", false, "Element tag at offset 3 unterminated"},
        ParseCase{"<a b='>", false, "No root element"},  // replaces the unterminated tag
        ParseCase{"<a></a", false, "Element end tag at offset 3 unterminated"},
        ParseCase{"<a><!DOCTYPE x [<!ELEMENT a>", false, "Doctype at offset 3 unterminated"},
        ParseCase{"<a><", false, "tag at offset 3 unterminated"},
        ParseCase{"<a><!-", false, "tag at offset 3 unterminated"},
        ParseCase{"<a b=1/>", false, "Element 'a' at offset 0 not ended"},
        ParseCase{"<A></a>", false, "No start tag for end tag 'a' at offset 3"},
        // A root sibling replaces an earlier error.
        ParseCase{"<a></a><b></c>", false, "Root element has sibling"},
        ParseCase{"<?xml version='1.0'?><!-- c --><!DOCTYPE a [<!ELEMENT a ANY>]>"
                  "<a x=\"1>2\" y='\"'><![CDATA[<b>]]></a>",
                  true, ""},
        ParseCase{"<a/>", true, ""}, ParseCase{"<a />", true, ""},
        ParseCase{"<a b='1'/>", true, ""}, ParseCase{"<a>text</a> tail", true, ""}));

// Follows firstChild and nextSibling until 0 and checks each parent link; element 0 is the
// document entry, so 0 can end the chain.
std::u16string ChildrenOf(XmlDocument& doc, uint32_t parent) {
    std::u16string names;
    for (uint32_t n = doc.Element(parent).firstChild; n != 0; n = doc.Element(n).nextSibling) {
        EXPECT_EQ(doc.Element(n).parent, parent);
        names += doc.ElementName(n);
        names += u' ';
    }
    return names;
}

TEST(XmlDocumentIndex, UnclosedElementIsReducedToItsStartTagAndStaysAChild) {
    XmlDocument doc;
    // Elements are numbered in document order: 0 for the document, 1 for a, 2 for b.
    doc.SetText(u"<a><b></a>");
    ASSERT_EQ(doc.ElementCount(), 3u);
    const XmlElementInfo& b = doc.Element(2);
    EXPECT_EQ(b.parent, 1u);
    // b never ended, so its length is just "<b>", 3 units, while a spans all 10 units.
    EXPECT_EQ(b.length, 3u);
    EXPECT_NE(b.flags & XmlElementInfo::kNeverEnded, 0u);
    EXPECT_EQ(doc.Element(1).length, 10u);
    // The ill-formed flag goes on element 0, the document entry.
    EXPECT_NE(doc.Element(0).flags & XmlElementInfo::kIllFormed, 0u);
}

TEST(XmlDocumentIndex, RepairMovesChildrenUpAsFollowingSiblingsInDocumentOrder) {
    XmlDocument doc;
    // Numbering is r1 a2 b3 c4 d5 e6 f7; a and e are never closed, so b and f, which they would
    // have held, become later siblings under r.
    doc.SetText(u"<r><a><b/><c><d/></c><e><f/></r>");
    EXPECT_EQ(ChildrenOf(doc, 1), u"a b c e f ");
    EXPECT_EQ(ChildrenOf(doc, 4), u"d ");  // c was closed properly and keeps its child
    EXPECT_EQ(doc.Element(2).firstChild, 0u);
    EXPECT_NE(doc.Element(2).flags & XmlElementInfo::kNeverEnded, 0u);
    EXPECT_NE(doc.Element(6).flags & XmlElementInfo::kNeverEnded, 0u);
    // The first child's previous link points at the last child.
    EXPECT_EQ(doc.ElementName(doc.Element(doc.Element(1).firstChild).previousSibling), u"f");
}

TEST(XmlDocumentIndex, EmptyElementTagsAndUnquotedSlash) {
    XmlDocument doc;
    // In "d x=1/" the slash belongs to the unquoted value, so d is an open tag that holds e and
    // closes at </d>, making d element 5.
    doc.SetText(u"<r><a/><b /><c x='1'/><d x=1/><e/></d></r>");
    EXPECT_EQ(ChildrenOf(doc, 1), u"a b c d ");
    EXPECT_EQ(ChildrenOf(doc, 5), u"e ");
    EXPECT_TRUE(doc.IsValid());
}

TEST(XmlDocumentIndex, DepthCountsTheElementsOpenAround) {
    XmlDocument doc;
    doc.SetText(u"<a><b><c/></b><d/></a>");
    // depth() counts enclosing elements but not the document entry, so the root is 0.
    EXPECT_EQ(doc.Element(1).depth(), 0u);
    EXPECT_EQ(doc.Element(2).depth(), 1u);
    EXPECT_EQ(doc.Element(3).depth(), 2u);
    EXPECT_EQ(doc.Element(4).depth(), 1u);
    // b is the first child of a and carries kFirstChild; d follows b and does not.
    EXPECT_NE(doc.Element(2).flags & XmlElementInfo::kFirstChild, 0u);
    EXPECT_EQ(doc.Element(4).flags & XmlElementInfo::kFirstChild, 0u);
}

TEST(XmlDocumentIndex, ManyElementsSpanSeveralPages) {
    std::u16string text = u"<r>";
    // 150000 children plus r and the document entry make 150002 indexed elements.
    for (int i = 0; i < 150000; ++i) {
        text += u"<i/>";
    }
    text += u"</r>";
    XmlDocument doc;
    ASSERT_TRUE(doc.SetText(text));
    EXPECT_EQ(doc.ElementCount(), 150002u);
    ASSERT_TRUE(doc.NextElement(u"r"));
    int count = 0;
    // Each NextChild call moves to the next i under r until none remain.
    while (doc.NextChild(u"i")) {
        ++count;
    }
    EXPECT_EQ(count, 150000);
    // A second parse reuses the index.
    EXPECT_TRUE(doc.SetText(u"<x/>"));
    EXPECT_EQ(doc.ElementCount(), 2u);
}

// The content of the child element of <r>...</r> read with ChildText.
std::string TextOf(const char* inner) {
    XmlDocument doc;
    // Wraps inner in <r>, moves to r's first child and returns its text as UTF-8.
    doc.SetText(U((std::string("<r>") + inner + "</r>").c_str()));
    EXPECT_TRUE(doc.NextChild());
    return S(doc.ChildText());
}

TEST(XmlDocumentText, DecodesReferencesAndJoinsTextWithRawSections) {
    // Named and numeric references decode; a hex reference uses a lowercase x.
    EXPECT_EQ(TextOf("<a>x &amp; y&#65;&#x42;</a>"), "x & yAB");
    EXPECT_EQ(TextOf("<a> <![CDATA[<raw>]]> t </a>"), "<raw> t ");
    EXPECT_EQ(TextOf("<a>&lt;&gt;&apos;&quot;&amp;amp;</a>"), "<>'\"&amp;");
    // Unknown names, empty or bad digits, an uppercase X and &#123456; are all kept exactly as
    // written.
    EXPECT_EQ(TextOf("<a>&unknown; &#; &#xZ; &#X41; &#123456;</a>"),
              "&unknown; &#; &#xZ; &#X41; &#123456;");
    EXPECT_EQ(TextOf("<a>&#65535;&#x7FFF;</a>"), "\xEF\xBF\xBF\xE7\xBF\xBF");
    EXPECT_EQ(TextOf("<a>&#67840;</a>"), "\xF0\x90\xA4\x80");  // beyond the first plane, whole
    // Comments and processing instructions are dropped and the text around them joined.
    EXPECT_EQ(TextOf("<a>a<!-- c -->b<?p?>c</a>"), "abc");
    EXPECT_EQ(TextOf("<a>  spaced  </a>"), "  spaced  ");
    EXPECT_EQ(TextOf("<a><![C]]></a>"), "");  // a section too short to hold its markers
    // Only the element's own text counts, not text inside its children.
    EXPECT_EQ(TextOf("<a><b>x</b></a>"), "");
    EXPECT_EQ(TextOf("<a></a>"), "");
    EXPECT_EQ(TextOf("<a/>"), "");
}

TEST(XmlDocumentText, AttributesInEveryQuotingStyle) {
    XmlDocument doc;
    // Values may be double-quoted, single-quoted or bare, with spaces around '='; e and flag have
    // no value and must not disturb the attributes after them.
    doc.SetText(u"<r><a Id=\"7\" b = 'x&amp;y' c=plain d='it\"s' e flag f=\"\"/></r>");
    ASSERT_TRUE(doc.NextChild(u"a"));
    EXPECT_EQ(doc.ChildAttribute(u"Id"), u"7");
    // References in attribute values are decoded as in text.
    EXPECT_EQ(doc.ChildAttribute(u"b"), u"x&y");
    EXPECT_EQ(doc.ChildAttribute(u"c"), u"plain");
    EXPECT_EQ(doc.ChildAttribute(u"d"), u"it\"s");
    // An empty value and a missing attribute both read as empty.
    EXPECT_EQ(doc.ChildAttribute(u"f"), u"");
    EXPECT_EQ(doc.ChildAttribute(u"id"), u"");  // names keep their case
    EXPECT_EQ(doc.ChildAttribute(u"missing"), u"");
    EXPECT_EQ(doc.ChildName(), u"a");
}

TEST(XmlDocumentCursor, NamesAreCaseSensitiveUnlessAskedOtherwise) {
    XmlDocument exact;
    exact.SetText(u"<SkinMgr/>");
    EXPECT_FALSE(exact.NextElement(u"skinmgr"));
    EXPECT_TRUE(exact.NextElement(u"SkinMgr"));

    // kIgnoreCase folds case both when pairing start and end tags and when searching by name.
    XmlDocument folded(XmlDocument::kIgnoreCase);
    EXPECT_TRUE(folded.SetText(u"<SkinMgr></skinmgr>"));
    EXPECT_TRUE(folded.NextElement(u"SKINMGR"));
}

TEST(XmlDocumentCursor, GivenNameMayEndWithSeparators) {
    XmlDocument doc;
    doc.SetText(u"<r><Path>x</Path><Pathname/></r>");
    ASSERT_TRUE(doc.NextElement(u"r"));
    // Only the name before '[' is compared, so this finds the first Path.
    EXPECT_TRUE(doc.NextChild(u"Path[2]"));
    EXPECT_EQ(doc.ChildText(), u"x");
    doc.RewindChildren();
    EXPECT_TRUE(doc.NextChild(u"Pathname"));
    doc.RewindChildren();
    // A prefix is no match: "Pat" finds neither Path nor Pathname.
    EXPECT_FALSE(doc.NextChild(u"Pat"));
}

TEST(XmlDocumentCursor, WalksChildrenAndBack) {
    XmlDocument doc;
    doc.SetText(u"<m><g><v>1</v></g><k>a</k><x/><k>b</k></m>");
    // Ascend fails at the top, before any element is current.
    EXPECT_FALSE(doc.Ascend());
    EXPECT_TRUE(doc.NextChild(u"k"));  // moves to the root first
    EXPECT_EQ(doc.ChildText(), u"a");
    EXPECT_TRUE(doc.NextChild(u"k"));
    EXPECT_EQ(doc.ChildText(), u"b");
    EXPECT_FALSE(doc.NextChild(u"k"));
    EXPECT_EQ(doc.ChildText(), u"b");  // a failed search changes nothing
    doc.RewindChildren();
    EXPECT_TRUE(doc.NextChild(u"k"));
    EXPECT_EQ(doc.ChildText(), u"a");

    doc.RewindChildren();
    ASSERT_TRUE(doc.NextChild(u"g"));
    ASSERT_TRUE(doc.Descend());  // parent m, current g
    EXPECT_TRUE(doc.NextChild(u"v"));
    EXPECT_EQ(doc.ChildText(), u"1");
    // NextElement searches beyond g's children and finds x.
    EXPECT_TRUE(doc.NextElement(u"x"));  // a later sibling of g
    // NextElement leaves no child selected; Ascend then makes m current with the found x as its
    // child.
    EXPECT_EQ(doc.ChildName(), u"");
    ASSERT_TRUE(doc.Ascend());  // current m again, child position x
    EXPECT_EQ(doc.ChildName(), u"x");
    // The child walk continues from x, so the next child is the second k.
    EXPECT_TRUE(doc.NextChild());
    EXPECT_EQ(doc.ChildText(), u"b");
}

TEST(XmlDocumentCursor, NothingMovesWithoutAnIndex) {
    XmlDocument doc;
    // Without SetText there is no index, so every move fails and text reads as empty.
    EXPECT_FALSE(doc.NextElement());
    EXPECT_FALSE(doc.NextChild());
    EXPECT_FALSE(doc.Descend());
    EXPECT_EQ(doc.ChildText(), u"");
}

class XmlLoadFile : public testing::Test {
  protected:
    // Writes config.xml and returns its path in the local 8-bit encoding for LoadFile's
    // std::string argument.
    std::string Write(const QByteArray& bytes) {
        const QString path = dir_.filePath("config.xml");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QFile::encodeName(path).toStdString();
    }
    QTemporaryDir dir_;
};

TEST_F(XmlLoadFile, ReportsTheConversionAndAnyParseError) {
    XmlDocument doc;
    EXPECT_TRUE(doc.LoadFile(Write("<a>x</a>")));
    // On success ErrorText holds only the byte to UTF-16 count; a parse error is appended after a
    // comma.
    EXPECT_EQ(S(doc.ErrorText()), "8 bytes to 8 wide chars");

    EXPECT_FALSE(doc.LoadFile(Write("")));
    EXPECT_EQ(S(doc.ErrorText()), "0 bytes to 0 wide chars, Empty document");

    EXPECT_FALSE(doc.LoadFile(Write("<a>")));
    EXPECT_EQ(S(doc.ErrorText()), "3 bytes to 3 wide chars, Element 'a' at offset 0 not ended");
}

TEST_F(XmlLoadFile, MissingFileGivesTheSystemMessage) {
    XmlDocument doc;
    EXPECT_FALSE(doc.LoadFile(QFile::encodeName(dir_.filePath("none.xml")).toStdString()));
    // A file that cannot be opened gives the system's error text and leaves the document invalid.
    EXPECT_EQ(S(doc.ErrorText()), "No such file or directory");
    EXPECT_FALSE(doc.IsValid());
}

TEST_F(XmlLoadFile, ReadsCodePage936UnlessTheTextStartsWithAByteOrderMark) {
    XmlDocument doc;
    // "<a><b>设置</b></a>" in GBK: two characters of two bytes each.
    EXPECT_TRUE(doc.LoadFile(Write("<a><b>\xC9\xE8\xD6\xC3</b></a>")));
    // Without a byte-order mark the bytes are read as code page 936: 4 bytes give 2 characters, so
    // 18 bytes become 16.
    EXPECT_EQ(S(doc.ErrorText()), "18 bytes to 16 wide chars");
    EXPECT_TRUE(doc.IsValid());
    ASSERT_TRUE(doc.NextChild());
    EXPECT_EQ(doc.ChildName(), u"b");
    EXPECT_EQ(doc.ChildText(), u"设置");
    EXPECT_FALSE(doc.NextChild()) << "one element under the root";

    // With a UTF-8 mark the 3 mark bytes are dropped and each 3-byte character gives one unit, so
    // 16 bytes become 9.
    EXPECT_TRUE(doc.LoadFile(Write("\xEF\xBB\xBF<a>\xE8\xAE\xBE\xE7\xBD\xAE</a>")));
    EXPECT_EQ(doc.Text(), u"<a>设置</a>");
    EXPECT_EQ(S(doc.ErrorText()), "16 bytes to 9 wide chars");

    // A byte that is not GBK becomes a replacement character, not a loss of the rest.
    EXPECT_TRUE(doc.LoadFile(Write("<a>\xFF</a>")));
    EXPECT_EQ(doc.Text(), u"<a>\uFFFD</a>");
}

}  // namespace
