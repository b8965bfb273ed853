// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "skin/SkinColour.h"
#include "skin/StyleRecord.h"

class StyleReader;

// `ImageList`: the colours and font of a list of pictures.
struct ImageListRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kImageList;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    uint32_t font = 0;  // Id of a Font; must stand earlier when set
    SkinColour fontColor = 0x00000000;
    SkinColour frameColor = 0x0099A8AC;
    SkinColour bkgColor = kSkinKeyColour;
    SkinColour bkgImage = kSkinKeyColour;  // a colour, like the other keys
    SkinColour focusColor = kSkinKeyColour;
    SkinColour hoverColor = 0x00F9FBE4;

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
