// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "skin/SkinColour.h"
#include "skin/StyleRecord.h"

class StyleReader;

// `StretchBar`: a bar drawn with a button style together with a scroll bar style. Both Ids are
// required and must name earlier records of those types.
struct StretchBarRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kStretchBar;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    uint32_t barRes = 0;  // Id of a Button
    uint32_t barHeight = 30;
    uint32_t barMargin = 0;
    uint32_t scrollBarRes = 0;  // Id of a ScrollBar
    SkinColour bkgColor = kSkinKeyColour;

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
