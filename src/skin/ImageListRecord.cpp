// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ImageListRecord.h"

#include "skin/StyleReader.h"

// Reads an ImageList record. Every key is optional, but a nonzero Font must name a Font record
// read earlier, or no record is made.
std::unique_ptr<StyleRecord> ImageListRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<ImageListRecord>();
    reader.Id(u"Font", record->font);
    reader.Colour(u"FontColor", record->fontColor);
    reader.Colour(u"FrameColor", record->frameColor);
    reader.Colour(u"BkgColor", record->bkgColor);
    reader.Colour(u"BkgImage", record->bkgImage);
    reader.Colour(u"FocusColor", record->focusColor);
    reader.Colour(u"HoverColor", record->hoverColor);
    // A Font of 0 means no font, so only nonzero Ids are checked.
    if (record->font != 0 && !reader.RequireEarlier(u"Font", record->font, StyleTypeCode::kFont)) {
        return nullptr;
    }
    return record;
}
