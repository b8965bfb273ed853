// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/StyleReader.h"

#include "skin/NumberStream.h"
#include "skin/SkinManager.h"
#include "skin/XmlDocument.h"

StyleReader::StyleReader(XmlDocument& document, const SkinManager& manager,
                         const SkinSource& source)
    : document_(document), manager_(manager), source_(source) {}

// Rewinding before each search makes every key a fresh search from the first child, so keys can be
// read in any order and a repeated key yields its first occurrence.
bool StyleReader::RawText(const char16_t* key, std::u16string& text) {
    document_.RewindChildren();
    if (!document_.NextChild(key)) {
        return false;
    }
    text = document_.ChildText();
    return true;
}

bool StyleReader::Text(const char16_t* key, QString& value) {
    std::u16string text;
    if (!RawText(key, text)) {
        return false;
    }
    value = QString::fromStdU16String(text);
    return true;
}

bool StyleReader::Unsigned(const char16_t* key, uint32_t& value) {
    std::u16string text;
    // The short-circuit leaves value untouched when the key is absent; whether a bad text leaves
    // it untouched rests on ParseUnsigned.
    return RawText(key, text) && ParseUnsigned(text, value);
}

bool StyleReader::Int(const char16_t* key, int32_t& value) {
    std::u16string text;
    return RawText(key, text) && ParseInt(text, value);
}

bool StyleReader::Pair(const char16_t* key, StylePair& value) {
    std::u16string text;
    // The numbers are parsed into a local array and copied only after both are read. A text
    // holding a single number therefore leaves the field, and any value copied from ResRef, as it
    // was.
    int32_t numbers[2];
    if (!RawText(key, text) || !ParseInts(text, numbers, 2)) {
        return false;
    }
    value = StylePair{numbers[0], numbers[1]};
    return true;
}

bool StyleReader::Rect(const char16_t* key, StyleRect& value) {
    std::u16string text;
    // As with Pair, a separate StyleRect absorbs the parse, so fewer than four numbers changes
    // nothing in value.
    StyleRect read;
    if (!RawText(key, text) || !ParseInts(text, read.values, 4)) {
        return false;
    }
    value = read;
    return true;
}

bool StyleReader::Colour(const char16_t* key, SkinColour& value) {
    std::u16string text;
    return RawText(key, text) && ParseColour(text, value);
}

// Lookup goes through the manager, which by the record contract holds only records already made in
// this load, so a record can refer only to ones before it.
const StyleRecord* StyleReader::Earlier(uint32_t id, StyleTypeCode type) const {
    return manager_.FindStyle(id, type);
}

bool StyleReader::RequireEarlier(const char16_t* key, uint32_t id, StyleTypeCode type) {
    if (Earlier(id, type) != nullptr) {
        return true;
    }
    // For example, a missing Image 7 gives "no Image record with Id 7 stands before this record",
    // filed under the key given.
    return Fail(key, QStringLiteral("no %1 record with Id %2 stands before this record")
                         .arg(QString::fromLatin1(StyleTypeName(type)))
                         .arg(id));
}

// Each call overwrites the previous key and reason, so after several failures the last one is what
// FailedKey and FailureReason report.
bool StyleReader::Fail(const char16_t* key, const QString& reason) {
    failedKey_ = QString::fromUtf16(key);
    failure_ = reason;
    return false;
}

// Each enumerator has its own case. The final return covers an integer cast to StyleTypeCode that
// no enumerator names.
const char* StyleTypeName(StyleTypeCode type) {
    switch (type) {
        case StyleTypeCode::kBase:
            return "StyleRecord";
        case StyleTypeCode::kRaw:
            return "Raw";
        case StyleTypeCode::kImage:
            return "Image";
        case StyleTypeCode::kCursor:
            return "Cursor";
        case StyleTypeCode::kColor:
            return "Color";
        case StyleTypeCode::kFont:
            return "Font";
        case StyleTypeCode::kText:
            return "Text";
        case StyleTypeCode::kDialog:
            return "Dialog";
        case StyleTypeCode::kButton:
            return "Button";
        case StyleTypeCode::kStatic:
            return "Static";
        case StyleTypeCode::kProgress:
            return "Progress";
        case StyleTypeCode::kSlider:
            return "Slider";
        case StyleTypeCode::kScrollBar:
            return "ScrollBar";
        case StyleTypeCode::kStretchBar:
            return "StretchBar";
        case StyleTypeCode::kImageList:
            return "ImageList";
    }
    // Reached only for a value outside the enumeration; every named code returns above.
    return "?";
}
