// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "skin/StyleGeometry.h"
#include "skin/StyleRecord.h"

class StyleReader;

// `ScrollBar`: a scroll bar's picture strip. ImageRes must name an earlier Image record.
struct ScrollBarRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kScrollBar;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    uint32_t imageRes = 0;
    StylePair thumbMargin;
    uint32_t stateStyle = 3;
    uint32_t stateLayout = 19;

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
