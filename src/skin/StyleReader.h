// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

#include "skin/SkinColour.h"
#include "skin/StyleGeometry.h"
#include "skin/StyleTypeCode.h"

class SkinManager;
class SkinSource;
class StyleRecord;
class XmlDocument;

// What a record's reader works with: the document positioned inside the record element, the
// manager (for records read earlier) and the open skin source. Keys are the record element's
// children; a key's value is the child's text. When a key occurs twice the first counts.
//
// The value readers leave the value untouched and yield false when the key is absent or its text
// is no value of the syntax, so a record's defaults (or the values it copied from ResRef) stay.
class StyleReader {
  public:
    StyleReader(XmlDocument& document, const SkinManager& manager, const SkinSource& source);

    bool Text(const char16_t* key, QString& value);
    bool Unsigned(const char16_t* key, uint32_t& value);
    bool Int(const char16_t* key, int32_t& value);
    bool Pair(const char16_t* key, StylePair& value);
    bool Rect(const char16_t* key, StyleRect& value);
    bool Colour(const char16_t* key, SkinColour& value);
    bool Id(const char16_t* key, uint32_t& value) { return Unsigned(key, value); }

    // The record with this Id read earlier in the configuration, of the given type.
    const StyleRecord* Earlier(uint32_t id, StyleTypeCode type) const;
    // Checks that an earlier record of the type exists under the Id the key holds; records the
    // failure otherwise.
    bool RequireEarlier(const char16_t* key, uint32_t id, StyleTypeCode type);

    // Records why the record cannot be made, naming the key at fault; always false.
    bool Fail(const char16_t* key, const QString& reason);
    const QString& FailedKey() const { return failedKey_; }
    const QString& FailureReason() const { return failure_; }

    const SkinSource& source() const { return source_; }

  private:
    bool RawText(const char16_t* key, std::u16string& text);

    XmlDocument& document_;
    const SkinManager& manager_;
    const SkinSource& source_;
    QString failedKey_;
    QString failure_;
};

// The configuration's name of a record type ("Button"), for messages.
const char* StyleTypeName(StyleTypeCode type);
