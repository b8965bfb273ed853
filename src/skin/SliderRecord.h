// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "skin/SkinStates.h"
#include "skin/StyleGeometry.h"
#include "skin/StyleRecord.h"

class StyleReader;

// `Slider`: a track bar drawn from a channel picture and a thumb strip with one frame per state
// in StateLayout. Both Ids must name earlier Image records.
struct SliderRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kSlider;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    uint32_t style = 0;  // bit 0: hand cursor over the thumb
    uint32_t imageChannel = 0;
    StylePair channelSize;  // nine-slice corner size of the channel; 0 0 = plain stretching
    uint32_t imageThumb = 0;
    StylePair thumbSize;        // nine-slice corner size of the thumb; 0 0 = plain stretching
    uint32_t stateStyle = 3;    // thumb frames in the strip
    uint32_t stateLayout = 19;  // SkinStateBit set: states that have a thumb frame
    uint32_t frameWidth = 0;    // 0 = thumb image width / stateStyle

    int FrameIndex(uint32_t stateBit) const { return SkinFrameIndex(stateLayout, stateBit); }
    int FrameWidthFor(int imageWidth) const {
        return SkinFrameWidth(frameWidth, stateStyle, imageWidth, false);
    }

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
