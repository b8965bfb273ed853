// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/XmlReferences.h"

#include <cstdint>

namespace {

// One entry of the named-reference table: the text between "&" and ";" and the single character it
// stands for.
struct NamedReference {
    std::u16string_view name;  // without "&" and ";"
    char16_t character;
};

// Searched in order by DecodeOne; the name must be followed directly by ";", so "&ampx;" or a bare
// "&amp" stays undecoded.
constexpr NamedReference kNamed[] = {
    {u"lt", u'<'}, {u"amp", u'&'}, {u"gt", u'>'}, {u"apos", u'\''}, {u"quot", u'"'},
};

// How many characters after "&" the closing ";" of a numeric reference may stand.
constexpr size_t kNumericReach = 7;

// Returns the digit's value, or -1 for a character that is no digit; letters a-f in either case
// count only in hex mode.
int DigitValue(char16_t c, bool hex) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (hex && c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (hex && c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// Decodes the reference at text[0] == '&'; returns its length, or 0 when it is none.
size_t DecodeOne(std::u16string_view text, std::u16string& out) {
    if (text.size() >= 2 && text[1] == u'#') {
        // Only a lowercase "x" selects hex; "&#X41;" finds no digit after "#" and is copied as it
        // stands.
        const bool hex = text.size() >= 3 && text[2] == u'x';
        size_t i = hex ? 3 : 2;
        const size_t digitsStart = i;
        uint32_t value = 0;
        // A digit read at position 7 pushes i past kNumericReach and fails the check below, so ";"
        // stands at 7 at the latest: at most five decimal digits or four hex digits, and hex
        // values stay below 0x10000.
        while (i < text.size() && i <= kNumericReach && DigitValue(text[i], hex) >= 0) {
            value = value * (hex ? 16 : 10) + uint32_t(DigitValue(text[i], hex));
            ++i;
        }
        if (i == digitsStart || i > kNumericReach || i >= text.size() || text[i] != u';') {
            return 0;
        }
        // Five decimal digits can name a character beyond the first plane: write it whole.
        if (value >= 0x10000) {
            // Example: "&#65536;" gives 65536, minus 0x10000 is 0, so the pair D800 DC00 is
            // written.
            value -= 0x10000;
            out.push_back(char16_t(0xD800 + (value >> 10)));
            out.push_back(char16_t(0xDC00 + (value & 0x3FF)));
        } else {
            out.push_back(char16_t(value));
        }
        // The length counts the "&" and ";", e.g. 5 for "&#65;".
        return i + 1;
    }
    for (const NamedReference& ref : kNamed) {
        const size_t length = ref.name.size() + 2;
        if (text.size() >= length && text.substr(1, ref.name.size()) == ref.name &&
            text[length - 1] == u';') {
            out.push_back(ref.character);
            return length;
        }
    }
    return 0;
}

}  // namespace

void AppendDecodedXml(std::u16string_view text, std::u16string& out) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t amp = text.find(u'&', i);
        if (amp == std::u16string_view::npos) {
            out.append(text.substr(i));
            return;
        }
        out.append(text.substr(i, amp - i));
        const size_t used = DecodeOne(text.substr(amp), out);
        // A failed reference keeps its "&" and scanning resumes just after it, so the rest of the
        // would-be reference is copied as plain text on the next turn.
        if (used == 0) {
            out.push_back(u'&');
            i = amp + 1;
        } else {
            i = amp + used;
        }
    }
}
