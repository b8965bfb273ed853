// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/DialogRecord.h"

#include "skin/StyleReader.h"
#include "skin/SystemColours.h"

// Builds Dialog records. The constructor starts the background at the desktop's button-face
// colour. Read then fills the record from the keys, ignoring the results of the optional reads,
// and checks the two cross-references that must point to records read earlier.
DialogRecord::DialogRecord() : bkgColor(SystemColours::Get().buttonFace) {}

std::unique_ptr<StyleRecord> DialogRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<DialogRecord>();
    reader.Unsigned(u"Style", record->style);
    reader.Unsigned(u"CaptionHeight", record->captionHeight);
    reader.Id(u"CaptionLeftRes", record->captionLeftRes);
    reader.Id(u"CaptionMidRes", record->captionMidRes);
    reader.Id(u"CaptionRightRes", record->captionRightRes);
    reader.Id(u"BorderLeftRes", record->borderLeftRes);
    reader.Id(u"BkgImageRes", record->bkgImageRes);
    reader.Unsigned(u"BkgImageAttri", record->bkgImageAttri);
    // When present, this key replaces the button-face colour set by the constructor.
    reader.Colour(u"BkgColor", record->bkgColor);
    reader.Id(u"BorderRightRes", record->borderRightRes);
    reader.Id(u"BottomLeftRes", record->bottomLeftRes);
    reader.Id(u"BottomMidRes", record->bottomMidRes);
    reader.Id(u"BottomRightRes", record->bottomRightRes);
    reader.Id(u"IconRes", record->iconRes);
    reader.Rect(u"IconRect", record->iconRect);
    reader.Id(u"TitleFont", record->titleFont);
    reader.Colour(u"TitleColor", record->titleColor);
    reader.Pair(u"TitleOffset", record->titleOffset);
    reader.Id(u"BtnMinRes", record->btnMinRes);
    reader.Id(u"BtnResRes", record->btnResRes);
    reader.Id(u"BtnMaxRes", record->btnMaxRes);
    reader.Id(u"BtnClsRes", record->btnClsRes);
    reader.Rect(u"BtnMinRect", record->btnMinRect);
    reader.Rect(u"BtnMaxRect", record->btnMaxRect);
    reader.Rect(u"BtnClsRect", record->btnClsRect);

    // An Id of 0 means the key is unset, so only nonzero Ids are checked. A nonzero IconRes must
    // name an earlier Image record, and a nonzero TitleFont must name an earlier Font record. If
    // either check fails, the whole record is dropped.
    if (record->iconRes != 0 &&
        !reader.RequireEarlier(u"IconRes", record->iconRes, StyleTypeCode::kImage)) {
        return nullptr;
    }
    if (record->titleFont != 0 &&
        !reader.RequireEarlier(u"TitleFont", record->titleFont, StyleTypeCode::kFont)) {
        return nullptr;
    }
    return record;
}
