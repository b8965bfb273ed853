// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/NumberStream.h"

namespace {

// The six characters the C locale counts as white space.
bool IsStreamSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

}  // namespace

bool NumberStream::ReadMagnitude(uint64_t limitPositive, uint64_t limitNegative, bool& negative,
                                 uint64_t& magnitude) {
    if (failed_) {
        return false;
    }
    while (pos_ < text_.size() && IsStreamSpace(text_[pos_])) {
        ++pos_;
    }
    negative = false;
    if (pos_ < text_.size() && (text_[pos_] == u'+' || text_[pos_] == u'-')) {
        negative = text_[pos_] == u'-';
        ++pos_;
    }
    // A negative number may reach one more than a positive one: for ReadInt, 2147483647 without a
    // minus sign or 2147483648 after one.
    const uint64_t limit = negative ? limitNegative : limitPositive;
    magnitude = 0;
    bool digits = false;
    bool overflow = false;
    while (pos_ < text_.size() && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
        digits = true;
        // After an overflow the remaining digits are still consumed but not added, so magnitude
        // stays at most limit*10+9, which fits in 64 bits.
        if (!overflow) {
            magnitude = magnitude * 10 + uint64_t(text_[pos_] - u'0');
            overflow = magnitude > limit;
        }
        ++pos_;
    }
    // A lone sign counts as no digits; for ReadUnsigned, "4294967296" overflows and fails.
    if (!digits || overflow) {
        failed_ = true;
        return false;
    }
    return true;
}

bool NumberStream::ReadUnsigned(uint32_t& value) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ReadMagnitude(0xFFFFFFFFu, 0xFFFFFFFFu, negative, magnitude)) {
        return false;
    }
    // A minus sign wraps the value: "-1" gives 4294967295 and "-4294967295" gives 1.
    value = negative ? uint32_t(0u - uint32_t(magnitude)) : uint32_t(magnitude);
    return true;
}

bool NumberStream::ReadInt(int32_t& value) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ReadMagnitude(0x7FFFFFFFu, 0x80000000u, negative, magnitude)) {
        return false;
    }
    // Negating in 64 bits lets "-2147483648" become the smallest int32_t without signed overflow.
    value = negative ? int32_t(-int64_t(magnitude)) : int32_t(magnitude);
    return true;
}

bool ParseUnsigned(std::u16string_view text, uint32_t& value) {
    NumberStream stream(text);
    // value is written only when the read succeeds.
    uint32_t v = 0;
    if (!stream.ReadUnsigned(v)) {
        return false;
    }
    value = v;
    return true;
}

bool ParseInt(std::u16string_view text, int32_t& value) {
    NumberStream stream(text);
    int32_t v = 0;
    if (!stream.ReadInt(v)) {
        return false;
    }
    value = v;
    return true;
}

bool ParseInts(std::u16string_view text, int32_t* values, int count) {
    NumberStream stream(text);
    int32_t read[4] = {};
    // At most four values, the size of read; for a count outside 1 to 4 nothing is read or stored.
    if (count < 1 || count > 4) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!stream.ReadInt(read[i])) {
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        values[i] = read[i];
    }
    return true;
}

bool ParseColour(std::u16string_view text, uint32_t& colour) {
    int32_t rgb[3] = {};
    if (!ParseInts(text, rgb, 3)) {
        return false;
    }
    // "255 128 0" gives 0x000080FF; "-1 0 256" gives 0x000000FF, each number keeping only its low
    // byte.
    colour = uint32_t(rgb[0] & 0xFF) | uint32_t(rgb[1] & 0xFF) << 8 | uint32_t(rgb[2] & 0xFF) << 16;
    return true;
}
