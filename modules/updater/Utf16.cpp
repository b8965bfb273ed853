// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf16.h"

#include <algorithm>

namespace zmrppup {

namespace {

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Picks 1 to 4 bytes by the code point's range; for example, U+00E9 is below 0x800, so it becomes
// 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Each input byte yields at most one UTF-16 unit (a 4-byte sequence yields two), so this
    // reserve is enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            // minimum is the smallest value this length may encode, and a smaller one is an
            // overlong form; for example, C0 80 decodes to 0, which is below 0x80 and is refused.
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        // A sequence cut off by the end of the input gives nothing, so no byte past the end is
        // read.
        if (utf8.size() - i < length) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) {
            return std::nullopt;
        }
        // Values above U+FFFF become a surrogate pair; for example, U+1F600 minus 0x10000 is
        // 0xF600, giving 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // One unit yields at most 3 bytes, and a pair of two units yields 4, so three times the unit
    // count is enough.
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // Only a high surrogate directly followed by a low one is combined; any other surrogate
        // unit falls to the next branch.
        if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string_view BoundedString(const char16_t* text, std::size_t maxUnits) {
    if (text == nullptr) {
        return {};
    }
    std::size_t length = 0;
    // Stops at maxUnits even when no zero has been seen, so the view never holds more than
    // maxUnits units.
    while (length < maxUnits && text[length] != 0) {
        ++length;
    }
    return {text, length};
}

bool CopyToField(std::u16string_view text, char16_t* field, std::size_t fieldUnits) {
    if (fieldUnits == 0) {
        return text.empty();
    }
    // One unit of the field is kept for the terminating zero.
    std::size_t count = std::min(text.size(), fieldUnits - 1);
    // When the cut falls right after a high surrogate, that unit goes too, so no half pair is
    // left; for example, 6 units into a 5-unit field keep 4, or 3 when the fourth unit is a high
    // surrogate.
    if (count < text.size() && count > 0 && IsHighSurrogate(text[count - 1])) {
        --count;
    }
    std::copy_n(text.data(), count, field);
    // Zeroes the whole rest of the field, so none of its earlier contents remain after the text.
    std::fill(field + count, field + fieldUnits, char16_t(0));
    return count == text.size();
}

}  // namespace zmrppup
