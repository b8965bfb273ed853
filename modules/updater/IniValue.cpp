// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniValue.h"

#include <fstream>
#include <sstream>

namespace zmrppup {

namespace {

// config.ini is small; anything larger is not the program's settings file.
constexpr std::streamoff kMaxIniBytes = 1024 * 1024;

// Drops spaces, tabs and carriage returns from both ends. Lines are split on '\n' alone, so
// removing '\r' here lets files with CRLF endings match the same way as files with LF endings.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

// Only 'A' to 'Z' are folded, so every other byte, UTF-8 included, must match exactly. Texts of
// different lengths fail before any byte is compared.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Reads the whole file, then scans it line by line and returns the first matching key that lies
// inside a matching section. Keys placed before any header are never matched, because inSection
// starts false. A section that appears again later is scanned again.
std::string ReadIniValue(const std::string& path, std::string_view section, std::string_view key) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {};
    }
    file.seekg(0, std::ios::end);
    // A file over 1 MiB gives an empty result without being read.
    if (file.tellg() > kMaxIniBytes) {
        return {};
    }
    file.seekg(0);
    std::ostringstream whole;
    whole << file.rdbuf();
    std::string_view text = whole.view();
    // These three leading bytes are skipped so that they do not become part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // The last line may have no '\n'; it then takes the rest of the text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // Each header resets inSection, so "[ Updater ]" matches "updater" after trimming. A
            // header with no ']' turns matching off until the next valid header.
            inSection = close != std::string_view::npos &&
                        EqualsNoCase(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos ||
            !EqualsNoCase(Trim(line.substr(0, equals)), key)) {
            continue;
        }
        std::string_view value = Trim(line.substr(equals + 1));
        // A value of "\"abc\"" gives abc. A lone quote character is kept as it is, because it is
        // shorter than two.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        return std::string(value);
    }
    return {};
}

}  // namespace zmrppup
