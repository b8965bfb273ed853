// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads decimal numbers from a text the way a standard input stream does: each read skips
// leading white space, takes an optional sign and the digits that follow, and stops at the first
// character that cannot continue the number. A read that finds no digits, or a number out of
// range, fails and so does every read after it. An unsigned read accepts a minus sign and wraps
// the value around, as the standard stream does.
class NumberStream {
  public:
    explicit NumberStream(std::u16string_view text) : text_(text) {}

    bool ReadUnsigned(uint32_t& value);
    bool ReadInt(int32_t& value);
    bool failed() const { return failed_; }

  private:
    // Sign and magnitude of the next number; false when there is none or it exceeds limit.
    bool ReadMagnitude(uint64_t limitPositive, uint64_t limitNegative, bool& negative,
                       uint64_t& magnitude);

    std::u16string_view text_;
    size_t pos_ = 0;
    bool failed_ = false;
};

// One number that must read from the start of text (trailing characters are ignored).
bool ParseUnsigned(std::u16string_view text, uint32_t& value);
bool ParseInt(std::u16string_view text, int32_t& value);
// count signed numbers in a row; all of them must read, else nothing is stored.
bool ParseInts(std::u16string_view text, int32_t* values, int count);
// "red green blue" as a colour value with red in the low byte; each number keeps its low 8 bits.
bool ParseColour(std::u16string_view text, uint32_t& colour);
