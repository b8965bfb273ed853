// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "skin/SkinColour.h"
#include "skin/StyleRecord.h"

class StyleReader;

// `Static`: the look of a text control, also used for link-like texts. `ResRef` (Id of an
// earlier Static) works as for buttons.
struct StaticRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kStatic;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    uint32_t style = 0;   // bit 0: link (hand cursor, clicks); bit 1: hover colour; bit 2: tooltip
    uint32_t font = 0;    // Id of a Font; must stand earlier when set; 0 = the window's font
    uint32_t format = 0;  // text format bits
    SkinColour normalColor;
    SkinColour hoverColor = kSkinKeyColour;
    SkinColour visitedColor = kSkinKeyColour;
    SkinColour disableColor;
    uint32_t tipText = 0;  // Id of a Text; must stand earlier when set

    StaticRecord();

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
