#include "skin/SkinText.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(char16_t(cp));
    } else {
        cp -= 0x10000;
        out.push_back(char16_t(0xD800 + (cp >> 10)));
        out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    }
}

std::u16string DecodeUtf8(const unsigned char* p, size_t size) {
    std::u16string out;
    out.reserve(size);
    size_t i = 0;
    while (i < size) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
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
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        for (; j < size && j <= i + size_t(extra) && (p[j] & 0xC0) == 0x80; ++j) {
            cp = (cp << 6) | (p[j] & 0x3F);
        }
        if (j != i + 1 + size_t(extra) || cp < minimum || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp < 0xE000)) {
            out.push_back(kReplacement);
            i = j > i + 1 ? j : i + 1;
            continue;
        }
        AppendCodePoint(out, cp);
        i = j;
    }
    return out;
}

std::u16string DecodeGbk(const char* data, size_t size) {
    std::u16string out;
    out.reserve(size);
    size_t i = 0;
    // Plain ASCII needs no converter, and skin files are mostly ASCII markup.
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80) {
        out.push_back(char16_t(data[i]));
        ++i;
    }
    if (i == size) {
        return out;
    }
    iconv_t cd = iconv_open("UTF-16LE", "GBK");
    if (cd == iconv_t(-1)) {
        for (; i < size; ++i) {
            const unsigned char b = data[i];
            out.push_back(b < 0x80 ? char16_t(b) : kReplacement);
        }
        return out;
    }
    char buffer[4096];
    while (i < size) {
        char* in = const_cast<char*>(data + i);
        size_t inLeft = size - i;
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = rc == size_t(-1) ? errno : 0;
        for (char* q = buffer; q + 1 < outPtr; q += 2) {
            out.push_back(
                char16_t(static_cast<unsigned char>(q[0]) | static_cast<unsigned char>(q[1]) << 8));
        }
        i = size - inLeft;
        if (error == EILSEQ || error == EINVAL) {
            // An undecodable or cut-off sequence stands for one replacement character; GBK's
            // lead bytes take their trail byte with them when it is a valid trail byte.
            out.push_back(kReplacement);
            const unsigned char lead = data[i];
            const unsigned char next = i + 1 < size ? data[i + 1] : 0;
            const bool pair =
                lead >= 0x81 && lead <= 0xFE && next >= 0x40 && next <= 0xFE && next != 0x7F;
            i += pair ? 2 : 1;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else if (error != 0 && error != E2BIG) {
            out.push_back(kReplacement);
            ++i;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::u16string DecodeSkinText(const char* data, size_t size) {
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        return DecodeUtf8(reinterpret_cast<const unsigned char*>(data) + 3, size - 3);
    }
    return DecodeGbk(data, size);
}
