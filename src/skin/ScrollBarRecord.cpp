// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ScrollBarRecord.h"

#include "skin/StyleReader.h"

std::unique_ptr<StyleRecord> ScrollBarRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<ScrollBarRecord>();
    reader.Id(u"ImageRes", record->imageRes);
    reader.Pair(u"ThumbMargin", record->thumbMargin);
    reader.Unsigned(u"StateStyle", record->stateStyle);
    reader.Unsigned(u"StateLayout", record->stateLayout);
    // Only ImageRes is checked: it must name an earlier Image record, else the record and the skin
    // load fail; the other three keys are not checked here.
    if (!reader.RequireEarlier(u"ImageRes", record->imageRes, StyleTypeCode::kImage)) {
        return nullptr;
    }
    return record;
}
