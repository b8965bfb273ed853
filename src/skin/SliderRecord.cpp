// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SliderRecord.h"

#include "skin/StyleReader.h"

std::unique_ptr<StyleRecord> SliderRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<SliderRecord>();
    reader.Unsigned(u"Style", record->style);
    reader.Id(u"ImageChannel", record->imageChannel);
    reader.Pair(u"ChannelSize", record->channelSize);
    reader.Id(u"ImageThumb", record->imageThumb);
    reader.Pair(u"ThumbSize", record->thumbSize);
    reader.Unsigned(u"StateStyle", record->stateStyle);
    reader.Unsigned(u"StateLayout", record->stateLayout);
    reader.Unsigned(u"FrameWidth", record->frameWidth);
    // Both image checks run only after every key is read. The short-circuit stops at the first Id
    // without an earlier Image record, so the recorded failure names that key and the thumb is not
    // checked after a bad channel.
    if (!reader.RequireEarlier(u"ImageChannel", record->imageChannel, StyleTypeCode::kImage) ||
        !reader.RequireEarlier(u"ImageThumb", record->imageThumb, StyleTypeCode::kImage)) {
        return nullptr;
    }
    return record;
}
