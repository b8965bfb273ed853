// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zmrppup {

// The value of key in [section] of an INI file (names compared ignoring ASCII case; blanks
// around names and values, and one pair of quotes around a value, dropped), as the file's bytes.
// Empty when the file, the section or the key is missing.
std::string ReadIniValue(const std::string& path, std::string_view section, std::string_view key);

}  // namespace zmrppup
