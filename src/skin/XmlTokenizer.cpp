// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/XmlTokenizer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using xmlchar::Is;

// With SSE2, compares eight code units at a time while a full block fits before end_, then
// finishes one unit at a time; both paths stop at end_.
uint32_t XmlTokenizer::FindLessThan(uint32_t pos) const {
    const char16_t* t = text_;
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi16('<');
    while (pos + 8 <= end_) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + pos));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, lt));
        if (mask != 0) {
            // movemask sets two bits per matching 16-bit lane, so the lowest set bit divided by 2
            // is the lane: a "<" in lane 3 sets bits 6 and 7, ctz gives 6, and the result is pos +
            // 3.
            return pos + uint32_t(__builtin_ctz(unsigned(mask))) / 2;
        }
        pos += 8;
    }
#endif
    while (pos < end_ && t[pos] != u'<') {
        ++pos;
    }
    return pos;
}

bool XmlTokenizer::Next(XmlToken& token) {
    if (pos_ >= end_) {
        return false;
    }
    if (text_[pos_] == u'<') {
        ScanMarkup(pos_, token);
    } else {
        // Text runs to the next "<" or the range end; it counts as white space only when every
        // character is space, tab, line feed or carriage return.
        token.start = pos_;
        token.end = FindLessThan(pos_);
        token.kind = XmlTokenKind::kWhitespace;
        for (uint32_t i = pos_; i < token.end; ++i) {
            if (!Is(text_[i], xmlchar::kSpace)) {
                token.kind = XmlTokenKind::kText;
                break;
            }
        }
    }
    // Every token ends after its start, so each call advances and a loop over Next always ends.
    pos_ = token.end;
    return true;
}

// Skips the bad markup up to and including the next ">", or up to but not including the next "<",
// so the markup that follows is still tokenized.
void XmlTokenizer::Error(uint32_t pos, const char* what, XmlToken& token) const {
    token.kind = XmlTokenKind::kError;
    token.start = pos;
    token.what = what;
    uint32_t i = pos + 1;
    while (i < end_ && text_[i] != u'>' && text_[i] != u'<') {
        ++i;
    }
    token.end = (i < end_ && text_[i] == u'>') ? i + 1 : i;
}

// An unterminated construct takes the rest of the range, so Next reports nothing after it.
void XmlTokenizer::Unterminated(uint32_t pos, const char* kindName, XmlToken& token) const {
    token.kind = XmlTokenKind::kUnterminated;
    token.start = pos;
    token.end = end_;
    token.what = kindName;
}

void XmlTokenizer::ScanMarkup(uint32_t pos, XmlToken& token) const {
    token.start = pos;
    // Tokens other than tags keep an empty name at pos.
    token.nameStart = token.nameEnd = pos;
    // A "<" as the last character of the range.
    if (pos + 1 >= end_) {
        Unterminated(pos, "tag", token);
        return;
    }
    const char16_t next = text_[pos + 1];
    if (Is(next, xmlchar::kTagStart)) {
        ScanStartTag(pos, token);
    } else if (next == u'/') {
        ScanEndTag(pos, token);
    } else if (next == u'?') {
        ScanTerminated(pos, pos + 2, u"?>", 2, XmlTokenKind::kInstruction, "Processing instruction",
                       token);
    } else if (next == u'!') {
        ScanBang(pos, token);
    } else {
        // Anything else after "<", such as a digit or a space, yields an error token.
        Error(pos, "tag name character", token);
    }
}

void XmlTokenizer::ScanStartTag(uint32_t pos, XmlToken& token) const {
    const char16_t* t = text_;
    uint32_t i = pos + 1;
    while (i < end_ && !Is(t[i], xmlchar::kTagNameEnd)) {
        ++i;
    }
    token.nameStart = pos + 1;
    token.nameEnd = i;
    // A quote opens a value only as the first character other than white space after "=".
    bool afterEquals = false;
    for (; i < end_; ++i) {
        const char16_t c = t[i];
        if (c == u'>') {
            token.end = i + 1;
            token.kind = XmlTokenKind::kStartTag;
            // Empty only when the slash follows the name directly, white space or a quote: <a/>
            // and <a b="1"/> are empty tags, while <a b=c/> is a start tag whose value ends in
            // "/".
            if (i > token.nameStart && t[i - 1] == u'/') {
                const uint32_t slash = i - 1;
                const char16_t before = t[slash - 1];
                if (slash == token.nameEnd || Is(before, xmlchar::kSpace) || before == u'"' ||
                    before == u'\'') {
                    token.kind = XmlTokenKind::kEmptyTag;
                }
            }
            return;
        }
        // Inside a quoted value ">" does not end the tag: <a b="x>y"> ends at its last ">". A
        // quote not first after "=" (spaces aside) is ordinary, so <a b=c "x>"> ends inside the
        // quotes.
        if (c == u'=') {
            afterEquals = true;
        } else if (afterEquals && !Is(c, xmlchar::kSpace)) {
            afterEquals = false;
            if (c == u'"' || c == u'\'') {
                uint32_t q = i + 1;
                while (q < end_ && t[q] != c) {
                    ++q;
                }
                // An unclosed quote makes the whole tag unterminated.
                if (q >= end_) {
                    break;
                }
                i = q;
            }
        }
    }
    Unterminated(pos, "Element tag", token);
}

void XmlTokenizer::ScanEndTag(uint32_t pos, XmlToken& token) const {
    const char16_t* t = text_;
    uint32_t i = pos + 2;
    while (i < end_ && !Is(t[i], xmlchar::kTagNameEnd)) {
        ++i;
    }
    token.nameStart = pos + 2;
    token.nameEnd = i;
    // Anything between the end tag's name and ">" is skipped unchecked.
    while (i < end_ && t[i] != u'>') {
        ++i;
    }
    if (i >= end_) {
        Unterminated(pos, "Element end tag", token);
        return;
    }
    token.kind = XmlTokenKind::kEndTag;
    token.end = i + 1;
}

void XmlTokenizer::ScanBang(uint32_t pos, XmlToken& token) const {
    if (pos + 2 >= end_) {
        Unterminated(pos, "tag", token);
        return;
    }
    const char16_t c = text_[pos + 2];
    // After "<!-" the next character must be another "-".
    if (c == u'-') {
        if (pos + 3 >= end_) {
            Unterminated(pos, "tag", token);
        } else if (text_[pos + 3] != u'-') {
            Error(pos, "comment tag", token);
        } else {
            ScanTerminated(pos, pos + 4, u"-->", 3, XmlTokenKind::kComment, "Comment", token);
        }
    } else if (c == u'[') {
        if (pos + 3 >= end_) {
            Unterminated(pos, "tag", token);
        } else if (text_[pos + 3] != u'C') {
            Error(pos, "tag", token);
        } else {
            ScanTerminated(pos, pos + 4, u"]]>", 3, XmlTokenKind::kCData, "CDATA Section", token);
        }
    } else if (c == u'D') {
        // "D" starts a declaration that may hold nested markup; declarations starting with "E",
        // "A" or "N" are scanned with no nesting.
        ScanDeclaration(pos, true, token);
    } else if (c == u'E' || c == u'A' || c == u'N') {
        ScanDeclaration(pos, false, token);
    } else {
        Error(pos, "! tag", token);
    }
}

void XmlTokenizer::ScanDeclaration(uint32_t pos, bool nested, XmlToken& token) const {
    const char16_t* t = text_;
    uint32_t depth = 0;
    // Starts after "<!", so the opening "<" adds no depth: in <!DOCTYPE x [<!E y>]> the inner "<"
    // raises depth to 1, its ">" lowers it to 0, and the last ">" ends the token.
    for (uint32_t i = pos + 2; i < end_; ++i) {
        const char16_t c = t[i];
        // Quoted strings are skipped, so "<" or ">" inside them count for nothing; an unclosed
        // quote leaves the declaration unterminated.
        if (c == u'"' || c == u'\'') {
            uint32_t q = i + 1;
            while (q < end_ && t[q] != c) {
                ++q;
            }
            if (q >= end_) {
                break;
            }
            i = q;
        } else if (c == u'<' && nested) {
            ++depth;
        } else if (c == u'>') {
            if (depth == 0) {
                token.kind = XmlTokenKind::kDoctype;
                token.end = i + 1;
                return;
            }
            --depth;
        }
    }
    Unterminated(pos, "Doctype", token);
}

void XmlTokenizer::ScanTerminated(uint32_t pos, uint32_t from, const char16_t* terminator,
                                  uint32_t size, XmlTokenKind kind, const char* kindName,
                                  XmlToken& token) const {
    const char16_t* t = text_;
    // Looking at ">" only from from + size - 1 on keeps the whole terminator at or after from:
    // "<!---->" is a complete comment, while the "-->" of "<!-->" overlaps the opener and is not
    // taken.
    for (uint32_t i = from + size - 1; i < end_; ++i) {
        if (t[i] != u'>') {
            continue;
        }
        bool match = true;
        for (uint32_t k = 0; k + 1 < size; ++k) {
            if (t[i - (size - 1) + k] != terminator[k]) {
                match = false;
                break;
            }
        }
        if (match) {
            token.kind = kind;
            token.end = i + 1;
            return;
        }
    }
    Unterminated(pos, kindName, token);
}
