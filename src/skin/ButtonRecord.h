// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "skin/SkinColour.h"
#include "skin/SkinStates.h"
#include "skin/StyleGeometry.h"
#include "skin/StyleRecord.h"

class StyleReader;

// `Button`: the look of a push, check or radio button. Its picture is a horizontal strip of
// frames, one per state in StateLayout (check and radio buttons: a pair per state, unchecked
// then checked).
//
// `ResRef` (Id of an earlier Button), read first, copies that record's values as the starting
// point; the keys present then override them, and the checks apply to the result.
struct ButtonRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kButton;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    uint32_t style = 0;     // bit 0: hand cursor; bit 1: tooltip from tipText
    uint32_t imageRes = 0;  // Id of the Image with the strip; required, must stand earlier
    uint32_t font = 0;      // Id of a Font for the caption; 0 = the window's font
    uint32_t format = 1;    // text format bits of the caption (1 = centred)
    SkinColour normalColor;
    SkinColour disableColor;
    StylePair roundSize;        // nine-slice corner size; 0 0 = plain stretching
    uint32_t stateStyle = 3;    // frames (push) or frame pairs (check, radio) in the strip
    uint32_t frameWidth = 0;    // 0 = image width / stateStyle (or / 2 stateStyle)
    uint32_t stateLayout = 19;  // SkinStateBit set: states that have a frame
    uint32_t tipText = 0;       // Id of a Text used as tooltip; must stand earlier when set

    ButtonRecord();

    int FrameIndex(uint32_t stateBit) const { return SkinFrameIndex(stateLayout, stateBit); }
    int FrameWidthFor(int imageWidth, bool pairs) const {
        return SkinFrameWidth(frameWidth, stateStyle, imageWidth, pairs);
    }

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
