// SPDX-License-Identifier: GPL-3.0-or-later
#include "DottedVersion.h"

namespace zmrppup {

namespace {

constexpr std::uint32_t kMaxPart = 65535;

template <typename Char>
std::optional<DottedVersion> ParseDotted(std::basic_string_view<Char> text) {
    DottedVersion version;
    std::size_t part = 0;
    std::size_t digits = 0;
    std::uint32_t value = 0;
    // The loop runs one past the end so the last part is stored just like one ended by a dot.
    // "1.2" gives {1, 2, 0, 0}. An empty text, "1..2" or a trailing dot fails on digits == 0, and
    // a fifth part fails on part == 4.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == Char('.')) {
            if (digits == 0 || part == version.parts.size()) {
                return std::nullopt;
            }
            version.parts[part++] = value;
            digits = 0;
            value = 0;
            continue;
        }
        const Char c = text[i];
        if (c < Char('0') || c > Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + std::uint32_t(c - Char('0'));
        // Checking after each digit keeps value at most 65535 × 10 + 9, so it cannot overflow.
        // More than 5 digits fails, even when they are leading zeros.
        if (++digits > 5 || value > kMaxPart) {
            return std::nullopt;
        }
    }
    return version;
}

}  // namespace

std::optional<DottedVersion> DottedVersion::Parse(std::string_view text) {
    return ParseDotted(text);
}

std::optional<DottedVersion> DottedVersion::Parse(std::u16string_view text) {
    return ParseDotted(text);
}

}  // namespace zmrppup
