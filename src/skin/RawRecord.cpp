// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/RawRecord.h"

#include "skin/SkinSource.h"
#include "skin/StyleReader.h"

std::unique_ptr<StyleRecord> RawRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<RawRecord>();
    if (!reader.Text(u"Path", record->path)) {
        reader.Fail(u"Path", QStringLiteral("missing"));
        return nullptr;
    }
    // The file's bytes are kept as read, not decoded; a failed read rejects the record under the
    // key Path with the source's error.
    if (!reader.source().ReadBytes(record->path, &record->bytes)) {
        reader.Fail(u"Path", reader.source().LastError());
        return nullptr;
    }
    return record;
}
