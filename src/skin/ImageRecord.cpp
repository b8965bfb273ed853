// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ImageRecord.h"

#include "skin/SkinSource.h"
#include "skin/StyleReader.h"

std::unique_ptr<StyleRecord> ImageRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<ImageRecord>();
    // A missing Path key rejects the record under that key.
    if (!reader.Text(u"Path", record->path)) {
        reader.Fail(u"Path", QStringLiteral("missing"));
        return nullptr;
    }
    // The picture is decoded here, while the skin loads, so a file that does not decode rejects
    // the record with the source's own error text.
    if (!reader.source().LoadImage(record->path, &record->image)) {
        reader.Fail(u"Path", reader.source().LastError());
        return nullptr;
    }
    return record;
}
