// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>

#include "skin/StyleRecord.h"

class StyleReader;

// `Font`: a font made once while the skin loads. SkinManager::FontHandle(id) yields it.
//   Name       text, required: the face; faces missing here fall back to WenQuanYi Micro Hei,
//              then to any sans-serif face with Chinese characters
//   Size       int, required: a positive size is the height of the character cell in pixels,
//              a negative one the height of the characters themselves
//   Bold       int, default 0: nonzero gives weight 700, otherwise 400
//   Italic, Underline, Strikeout   int, default 0: nonzero turns the style on
struct FontRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kFont;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    QString name;
    int32_t size = 0;
    int32_t bold = 0;
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t strikeout = 0;
    QFont font;

    // The font for these values (exposed for tools that draw with skin fonts).
    static QFont MakeFont(const QString& name, int32_t size, bool bold, bool italic, bool underline,
                          bool strikeout);
    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
