// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ProgressRecord.h"

#include "skin/StyleReader.h"

std::unique_ptr<StyleRecord> ProgressRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<ProgressRecord>();
    // The results of these key reads are not checked here; only the two RequireEarlier checks
    // below, ImageFrame before ImageStep, can reject the record.
    reader.Id(u"ImageFrame", record->imageFrame);
    reader.Pair(u"RoundSize", record->roundSize);
    reader.Id(u"ImageStep", record->imageStep);
    reader.Unsigned(u"ImageAttri", record->imageAttri);
    reader.Rect(u"MarginRect", record->marginRect);
    // Either failure rejects the whole record, and with it the skin load.
    if (!reader.RequireEarlier(u"ImageFrame", record->imageFrame, StyleTypeCode::kImage) ||
        !reader.RequireEarlier(u"ImageStep", record->imageStep, StyleTypeCode::kImage)) {
        return nullptr;
    }
    return record;
}
