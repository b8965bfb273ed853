// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "skin/StyleGeometry.h"
#include "skin/StyleRecord.h"

class StyleReader;

// `Progress`: a progress bar drawn from a frame picture and a step picture. Both Ids must name
// earlier Image records (Id 0 too, when such a record exists).
struct ProgressRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kProgress;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    uint32_t imageFrame = 0;
    StylePair roundSize;  // nine-slice corner size of the frame; 0 0 = plain stretching
    uint32_t imageStep = 0;
    uint32_t imageAttri = 0;  // nonzero: tile the step picture instead of stretching it
    StyleRect marginRect;     // left, top, right, bottom inset of the filled part

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
