// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The kinds of token the XML parser meets.
enum class XmlTokenKind : uint8_t {
    kText,
    kWhitespace,
    kStartTag,
    kEmptyTag,  // a start tag closed with "/>"
    kEndTag,
    kInstruction,
    kComment,
    kCData,
    kDoctype,       // a document type or a markup declaration
    kError,         // "Incorrect <what> at offset N"
    kUnterminated,  // "<what> at offset N unterminated"
};

struct XmlToken {
    XmlTokenKind kind = XmlTokenKind::kText;
    uint32_t start = 0;          // first character
    uint32_t end = 0;            // one past the last character
    uint32_t nameStart = 0;      // tags: the name's first character
    uint32_t nameEnd = 0;        // tags: one past the name
    const char* what = nullptr;  // errors: what was wrong, or the kind that was left open
};

// Splits a range of UTF-16 text into tokens. Every token is bounded by the range, so a damaged
// text can never make it read outside.
class XmlTokenizer {
  public:
    XmlTokenizer(const char16_t* text, uint32_t begin, uint32_t end)
        : text_(text), pos_(begin), end_(end) {}

    // The next token; false at the end of the range.
    bool Next(XmlToken& token);
    // The markup token that starts with the "<" at pos.
    void ScanMarkup(uint32_t pos, XmlToken& token) const;
    // Offset of the next "<" at or after pos, or the end of the range.
    uint32_t FindLessThan(uint32_t pos) const;

  private:
    void ScanStartTag(uint32_t pos, XmlToken& token) const;
    void ScanEndTag(uint32_t pos, XmlToken& token) const;
    void ScanBang(uint32_t pos, XmlToken& token) const;
    void ScanDeclaration(uint32_t pos, bool nested, XmlToken& token) const;
    // Finds the ">" of a terminator such as "-->" whose other characters precede it; the whole
    // terminator must lie at or after from.
    void ScanTerminated(uint32_t pos, uint32_t from, const char16_t* terminator, uint32_t size,
                        XmlTokenKind kind, const char* kindName, XmlToken& token) const;
    void Error(uint32_t pos, const char* what, XmlToken& token) const;
    void Unterminated(uint32_t pos, const char* kindName, XmlToken& token) const;

    const char16_t* text_;
    uint32_t pos_;
    uint32_t end_;
};

// Character classes of the markup, for the first 256 code points (all others are name
// characters that end nothing).
namespace xmlchar {
constexpr uint8_t kSpace = 1;         // space, tab, line feed, carriage return
constexpr uint8_t kTagNameEnd = 2;    // ends a tag's name while scanning: space, "/", ">"
constexpr uint8_t kNameEnd = 4;       // ends an element's name when comparing
constexpr uint8_t kGivenNameEnd = 8;  // may end a name given to a lookup: space = / [ ]
constexpr uint8_t kTagStart = 16;     // may follow "<" in a start tag

constexpr std::array<uint8_t, 256> MakeClasses() {
    std::array<uint8_t, 256> t{};
    for (int c : {' ', '\t', '\n', '\r'}) {
        t[c] |= kSpace | kTagNameEnd | kNameEnd;
    }
    t[' '] |= kGivenNameEnd;
    for (int c : {'/', '>'}) {
        t[c] |= kTagNameEnd;
    }
    for (int c : {'<', '>', '=', '\\', '/', '?', '!'}) {
        t[c] |= kNameEnd;
    }
    for (int c : {'=', '/', '[', ']'}) {
        t[c] |= kGivenNameEnd;
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        t[c] |= kTagStart;
    }
    for (int c = 0x61; c < 256; ++c) {
        t[c] |= kTagStart;
    }
    t[':'] |= kTagStart;
    t['_'] |= kTagStart;
    return t;
}

inline constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

inline bool Is(char16_t c, uint8_t cls) {
    return c < 256 ? (kClasses[c] & cls) != 0 : cls == kTagStart;
}
}  // namespace xmlchar
