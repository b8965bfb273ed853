// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/StyleTypeRegistry.h"

#include <array>

#include "skin/ButtonRecord.h"
#include "skin/ColorRecord.h"
#include "skin/CursorRecord.h"
#include "skin/DialogRecord.h"
#include "skin/FontRecord.h"
#include "skin/ImageListRecord.h"
#include "skin/ImageRecord.h"
#include "skin/ProgressRecord.h"
#include "skin/RawRecord.h"
#include "skin/ScrollBarRecord.h"
#include "skin/SliderRecord.h"
#include "skin/StaticRecord.h"
#include "skin/StretchBarRecord.h"
#include "skin/TextRecord.h"

namespace {

// The table follows no enumeration order; FindStyleType scans it front to back, and the names are
// distinct apart from case. kBase has no row, so no element name yields a base record.
const std::array<StyleTypeEntry, 14> kTypes = {{
    {u"Raw", StyleTypeCode::kRaw, &RawRecord::Read},
    {u"Image", StyleTypeCode::kImage, &ImageRecord::Read},
    {u"Cursor", StyleTypeCode::kCursor, &CursorRecord::Read},
    {u"Color", StyleTypeCode::kColor, &ColorRecord::Read},
    {u"Button", StyleTypeCode::kButton, &ButtonRecord::Read},
    {u"Dialog", StyleTypeCode::kDialog, &DialogRecord::Read},
    {u"Font", StyleTypeCode::kFont, &FontRecord::Read},
    {u"Static", StyleTypeCode::kStatic, &StaticRecord::Read},
    {u"Text", StyleTypeCode::kText, &TextRecord::Read},
    {u"Progress", StyleTypeCode::kProgress, &ProgressRecord::Read},
    {u"Slider", StyleTypeCode::kSlider, &SliderRecord::Read},
    {u"ScrollBar", StyleTypeCode::kScrollBar, &ScrollBarRecord::Read},
    {u"StretchBar", StyleTypeCode::kStretchBar, &StretchBarRecord::Read},
    {u"ImageList", StyleTypeCode::kImageList, &ImageListRecord::Read},
}};

// Folding covers only ASCII capitals, so "SLIDER" matches "Slider" while a non-ASCII letter must
// match exactly.
char16_t Fold(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

}  // namespace

std::span<const StyleTypeEntry> StyleTypes() {
    return kTypes;
}

// A linear scan over the 14 rows, cheap at this size. The length comparison rejects most rows
// before any character is folded.
const StyleTypeEntry* FindStyleType(std::u16string_view name) {
    for (const StyleTypeEntry& entry : kTypes) {
        if (entry.name.size() != name.size()) {
            continue;
        }
        bool same = true;
        // The loop stops at the first differing character. Example: "slidEr" against "Slider"
        // folds both to "slider" and matches.
        for (size_t i = 0; i < name.size() && same; ++i) {
            same = Fold(entry.name[i]) == Fold(name[i]);
        }
        if (same) {
            return &entry;
        }
    }
    return nullptr;
}
