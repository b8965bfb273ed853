// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zmrppup {

// The value of key in [section] of an INI file (names compared ignoring ASCII case; blanks
// around names and values, and one pair of quotes around a value, dropped), as the file's bytes.
// Empty when the file, the section or the key is missing.
std::string ReadIniValue(const std::string& path, std::string_view section, std::string_view key);

// True when a and b hold the same text ignoring ASCII case (names in INI-style files).
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace zmrppup
