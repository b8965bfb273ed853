// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinText.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Widens the ASCII bytes at in[0..] into out while they last; returns how many were taken.
// Skin files are mostly ASCII markup, so this loop carries nearly all of the work.
size_t WidenAscii(const unsigned char* in, size_t size, char16_t* out) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(bytes) != 0) {
            break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
        i += 16;
    }
#endif
    while (i < size && in[i] < 0x80) {
        out[i] = in[i];
        ++i;
    }
    return i;
}

char16_t* PutCodePoint(char16_t* out, char32_t cp) {
    if (cp < 0x10000) {
        *out++ = char16_t(cp);
    } else {
        cp -= 0x10000;
        *out++ = char16_t(0xD800 + (cp >> 10));
        *out++ = char16_t(0xDC00 + (cp & 0x3FF));
    }
    return out;
}

// One UTF-8 sequence at p[0] (not ASCII); returns the bytes it used (at least 1).
size_t DecodeUtf8Sequence(const unsigned char* p, size_t size, char16_t*& out) {
    const unsigned char b = p[0];
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1, cp = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, cp = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, cp = b & 0x07, minimum = 0x10000;
    } else {
        *out++ = kReplacement;
        return 1;
    }
    size_t j = 1;
    for (; j < size && j <= size_t(extra) && (p[j] & 0xC0) == 0x80; ++j) {
        cp = (cp << 6) | (p[j] & 0x3F);
    }
    if (j != 1 + size_t(extra) || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
        *out++ = kReplacement;
        return j;
    }
    out = PutCodePoint(out, cp);
    return j;
}

// Both decoders write into text sized for the worst case (never more units than bytes) and cut
// it to what they wrote; a text that already had that much space is not cleared first.
void DecodeUtf8(const unsigned char* p, size_t size, std::u16string& text) {
    if (text.size() < size) {
        text.resize(size);
    }
    char16_t* out = text.data();
    size_t i = 0;
    while (i < size) {
        const size_t ascii = WidenAscii(p + i, size - i, out);
        i += ascii;
        out += ascii;
        if (i < size) {
            i += DecodeUtf8Sequence(p + i, size - i, out);
        }
    }
    text.resize(size_t(out - text.data()));
}

bool IsGbkLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

bool IsGbkTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// Converts a run of GBK bytes that starts with a lead byte, through iconv; bytes that do not
// decode become one replacement character each (a lead with its trail counts as one).
char16_t* DecodeGbkRun(iconv_t cd, const unsigned char* p, size_t size, char16_t* out) {
    size_t i = 0;
    while (i < size) {
        if (cd == iconv_t(-1)) {
            *out++ = kReplacement;
            i += (IsGbkLead(p[i]) && i + 1 < size && IsGbkTrail(p[i + 1])) ? 2 : 1;
            continue;
        }
        char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(p + i));
        size_t inLeft = size - i;
        char* outBytes = reinterpret_cast<char*>(out);
        // The output holds at least one unit per input byte, as the caller sized it.
        size_t outLeft = inLeft * sizeof(char16_t);
        const size_t rc = iconv(cd, &in, &inLeft, &outBytes, &outLeft);
        const int error = rc == size_t(-1) ? errno : 0;
        out = reinterpret_cast<char16_t*>(outBytes);
        i = size - inLeft;
        if (error != 0 && i < size) {
            *out++ = kReplacement;
            i += (IsGbkLead(p[i]) && i + 1 < size && IsGbkTrail(p[i + 1])) ? 2 : 1;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

void DecodeGbk(const unsigned char* p, size_t size, std::u16string& text) {
    if (text.size() < size) {
        text.resize(size);
    }
    char16_t* out = text.data();
    iconv_t cd = iconv_t(-1);
    size_t i = 0;
    while (i < size) {
        const size_t ascii = WidenAscii(p + i, size - i, out);
        i += ascii;
        out += ascii;
        if (i == size) {
            break;
        }
        // A run of two-byte characters ends at the first ASCII byte in a lead position.
        size_t end = i;
        while (end < size && p[end] >= 0x80) {
            end += (IsGbkLead(p[end]) && end + 1 < size) ? 2 : 1;
        }
        end = end > size ? size : end;
        if (cd == iconv_t(-1)) {
            cd = iconv_open("UTF-16LE", "GBK");
        }
        out = DecodeGbkRun(cd, p + i, end - i, out);
        i = end;
    }
    if (cd != iconv_t(-1)) {
        iconv_close(cd);
    }
    text.resize(size_t(out - text.data()));
}

}  // namespace

void DecodeSkinTextInto(const char* data, size_t size, std::u16string& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        DecodeUtf8(bytes + 3, size - 3, out);
    } else {
        DecodeGbk(bytes, size, out);
    }
}

std::u16string DecodeSkinText(const char* data, size_t size) {
    std::u16string text;
    DecodeSkinTextInto(data, size, text);
    return text;
}
