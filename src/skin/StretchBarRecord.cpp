// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/StretchBarRecord.h"

#include "skin/StyleReader.h"

std::unique_ptr<StyleRecord> StretchBarRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<StretchBarRecord>();
    // BarRes and ScrollBarRes have no usable default. Id yields false both when the key is absent
    // and when its text is not a number, and either case stops the record here.
    if (!reader.Id(u"BarRes", record->barRes)) {
        reader.Fail(u"BarRes", QStringLiteral("missing, or not a number"));
        return nullptr;
    }
    reader.Unsigned(u"BarHeight", record->barHeight);
    reader.Unsigned(u"BarMargin", record->barMargin);
    if (!reader.Id(u"ScrollBarRes", record->scrollBarRes)) {
        reader.Fail(u"ScrollBarRes", QStringLiteral("missing, or not a number"));
        return nullptr;
    }
    reader.Colour(u"BkgColor", record->bkgColor);
    // Type checks run after all keys are read. A BarRes naming a record of another type fails just
    // as a missing one does, and only the first failing key is reported.
    if (!reader.RequireEarlier(u"BarRes", record->barRes, StyleTypeCode::kButton) ||
        !reader.RequireEarlier(u"ScrollBarRes", record->scrollBarRes, StyleTypeCode::kScrollBar)) {
        return nullptr;
    }
    return record;
}
