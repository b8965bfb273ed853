// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "skin/SkinColour.h"
#include "skin/StyleGeometry.h"
#include "skin/StyleRecord.h"

class StyleReader;

// `Dialog`: the look of a framed window — caption, borders, background, icon, title and caption
// buttons. Image and button Ids other than iconRes are checked by the window that uses them.
struct DialogRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kDialog;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    uint32_t style = 0;          // bit 0: cut the corners by the key colour; bit 1: no title
    uint32_t captionHeight = 0;  // pixels; 0 = the desktop's caption height
    uint32_t captionLeftRes = 0;
    uint32_t captionMidRes = 0;
    uint32_t captionRightRes = 0;
    uint32_t borderLeftRes = 0;
    uint32_t bkgImageRes = 0;
    uint32_t bkgImageAttri = 0;  // nonzero: tile the background instead of stretching it
    SkinColour bkgColor;         // kSkinKeyColour: no background, show the parent's picture
    uint32_t borderRightRes = 0;
    uint32_t bottomLeftRes = 0;
    uint32_t bottomMidRes = 0;
    uint32_t bottomRightRes = 0;
    uint32_t iconRes = 0;                    // Id of an Image; must stand earlier when set
    StyleRect iconRect;                      // left, top, width, height
    uint32_t titleFont = 0;                  // Id of a Font; must stand earlier when set
    SkinColour titleColor = kSkinKeyColour;  // kSkinKeyColour: keep the painter's colour
    StylePair titleOffset;                   // where the title text starts
    uint32_t btnMinRes = 0;                  // Ids of the caption buttons' Button records
    uint32_t btnResRes = 0;
    uint32_t btnMaxRes = 0;
    uint32_t btnClsRes = 0;
    StyleRect btnMinRect;  // distance of the left edge from the window's right edge, top,
    StyleRect btnMaxRect;  // width, height (maximise and restore share one place)
    StyleRect btnClsRect;

    DialogRecord();

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
