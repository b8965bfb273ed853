// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ButtonRecord.h"

#include "skin/StyleReader.h"
#include "skin/SystemColours.h"

// Colours start from the system's button text and grey text, so a record without those keys
// follows the desktop.
ButtonRecord::ButtonRecord()
    : normalColor(SystemColours::Get().buttonText), disableColor(SystemColours::Get().greyText) {}

std::unique_ptr<StyleRecord> ButtonRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<ButtonRecord>();
    uint32_t base = 0;
    // ResRef 0 means no base; a nonzero one must name a Button read before this one.
    if (reader.Id(u"ResRef", base) && base != 0) {
        const auto* earlier =
            static_cast<const ButtonRecord*>(reader.Earlier(base, StyleTypeCode::kButton));
        if (earlier == nullptr) {
            // No earlier Button has that Id, so the record is rejected.
            reader.RequireEarlier(u"ResRef", base, StyleTypeCode::kButton);
            return nullptr;
        }
        *record = *earlier;
    }
    reader.Unsigned(u"Style", record->style);
    reader.Id(u"ImageRes", record->imageRes);
    reader.Id(u"Font", record->font);
    reader.Unsigned(u"Format", record->format);
    reader.Colour(u"NormalColor", record->normalColor);
    reader.Colour(u"DisableColor", record->disableColor);
    reader.Pair(u"RoundSize", record->roundSize);
    reader.Unsigned(u"StateStyle", record->stateStyle);
    reader.Unsigned(u"FrameWidth", record->frameWidth);
    reader.Unsigned(u"StateLayout", record->stateLayout);
    reader.Id(u"TipText", record->tipText);

    // Checked after all keys, so an ImageRes inherited from the base satisfies it too.
    if (record->imageRes == 0) {
        reader.Fail(u"ImageRes", QStringLiteral("missing or 0; a button needs its picture"));
        return nullptr;
    }
    if (!reader.RequireEarlier(u"ImageRes", record->imageRes, StyleTypeCode::kImage)) {
        return nullptr;
    }
    // TipText 0 means no tooltip text and skips the check.
    if (record->tipText != 0 &&
        !reader.RequireEarlier(u"TipText", record->tipText, StyleTypeCode::kText)) {
        return nullptr;
    }
    return record;
}
