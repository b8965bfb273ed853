// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zmrppup {

// A version of 1 to 4 dotted decimal numbers, each 0..65535; missing numbers count as 0.
struct DottedVersion {
    std::array<std::uint32_t, 4> parts{};

    // Nothing for an empty text, a part that is not a number or too large, or more than 4 parts.
    static std::optional<DottedVersion> Parse(std::string_view text);
    static std::optional<DottedVersion> Parse(std::u16string_view text);

    friend auto operator<=>(const DottedVersion&, const DottedVersion&) = default;
};

}  // namespace zmrppup
