// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/StaticRecord.h"

#include "skin/StyleReader.h"
#include "skin/SystemColours.h"

// The normal and disabled colours start from the desktop palette, so a record without NormalColor
// or DisableColor follows the system's text colours.
StaticRecord::StaticRecord()
    : normalColor(SystemColours::Get().buttonText), disableColor(SystemColours::Get().greyText) {}

std::unique_ptr<StyleRecord> StaticRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<StaticRecord>();
    uint32_t base = 0;
    // A missing, unreadable or zero ResRef means no base. Otherwise the earlier Static is copied
    // whole, and the keys read below override only the fields they name.
    if (reader.Id(u"ResRef", base) && base != 0) {
        const auto* earlier =
            static_cast<const StaticRecord*>(reader.Earlier(base, StyleTypeCode::kStatic));
        if (earlier == nullptr) {
            // This call is made only so that the failure is recorded under ResRef with the
            // standard message; its result is already known to be false.
            reader.RequireEarlier(u"ResRef", base, StyleTypeCode::kStatic);
            return nullptr;
        }
        *record = *earlier;
    }
    reader.Unsigned(u"Style", record->style);
    reader.Id(u"Font", record->font);
    reader.Unsigned(u"Format", record->format);
    reader.Colour(u"NormalColor", record->normalColor);
    reader.Colour(u"HoverColor", record->hoverColor);
    reader.Colour(u"VisitedColor", record->visitedColor);
    reader.Colour(u"DisableColor", record->disableColor);
    reader.Id(u"TipText", record->tipText);

    // Zero means no font or tooltip, so the earlier-record check runs only for a non-zero Id; this
    // also covers an Id inherited through ResRef.
    if (record->font != 0 && !reader.RequireEarlier(u"Font", record->font, StyleTypeCode::kFont)) {
        return nullptr;
    }
    if (record->tipText != 0 &&
        !reader.RequireEarlier(u"TipText", record->tipText, StyleTypeCode::kText)) {
        return nullptr;
    }
    return record;
}
