// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "skin/StyleTypeCode.h"

class StyleRecord;
class StyleReader;

// One row of the table that turns a record element's name into its reader.
struct StyleTypeEntry {
    std::u16string_view name;
    StyleTypeCode code;
    std::unique_ptr<StyleRecord> (*read)(StyleReader& reader);
};

// The 14 record types, in the order a name is looked up.
std::span<const StyleTypeEntry> StyleTypes();
// The first row whose name equals name without regard to letter case; null when none does.
const StyleTypeEntry* FindStyleType(std::u16string_view name);
