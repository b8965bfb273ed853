// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/CursorRecord.h"

#include "skin/SkinSource.h"
#include "skin/StyleReader.h"

// Reads a Cursor record. The Path key is required and must load as a cursor through the skin
// source. Either failure is reported against Path, and no record is made.
std::unique_ptr<StyleRecord> CursorRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<CursorRecord>();
    if (!reader.Text(u"Path", record->path)) {
        reader.Fail(u"Path", QStringLiteral("missing"));
        return nullptr;
    }
    if (!reader.source().LoadCursor(record->path, &record->cursor)) {
        reader.Fail(u"Path", reader.source().LastError());
        return nullptr;
    }
    return record;
}
