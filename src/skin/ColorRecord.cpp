// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ColorRecord.h"

#include "skin/StyleReader.h"

std::unique_ptr<StyleRecord> ColorRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<ColorRecord>();
    // Unlike a Button's colours, Color has no fallback: a missing or malformed value rejects the
    // whole record.
    if (!reader.Colour(u"Color", record->color)) {
        reader.Fail(u"Color", QStringLiteral("missing, or not three numbers: red green blue"));
        return nullptr;
    }
    return record;
}
