// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "skin/SkinColour.h"
#include "skin/StyleRecord.h"

class StyleReader;

// `Color`: one named colour. Key `Color` (required: "red green blue").
struct ColorRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kColor;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    SkinColour color = 0;

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
