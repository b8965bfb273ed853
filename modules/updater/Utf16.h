// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zmrppup {

// UTF-8 to UTF-16; nothing when the bytes are not well-formed UTF-8 (overlong forms, surrogates
// and values past U+10FFFF included).
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// The string up to its terminating zero, reading at most maxUnits units (a null pointer: empty).
std::u16string_view BoundedString(const char16_t* text, std::size_t maxUnits);

// Copies text into a field of fieldUnits units with its terminating zero, cut (never inside a
// surrogate pair) when it does not fit. Returns whether it fitted whole.
bool CopyToField(std::u16string_view text, char16_t* field, std::size_t fieldUnits);

}  // namespace zmrppup
