// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "skin/StyleRecord.h"

class StyleReader;

// `Text`: a text (the controls use them as tooltips). Key `Text` (default empty), with the
// escapes \\ \n \r \t decoded; a text record never fails.
struct TextRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kText;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    QString text;

    // "\\" -> backslash, "\n" "\r" "\t" -> line feed, carriage return, tab; a backslash before
    // any other character stays with it; a backslash at the very end is dropped.
    static QString Unescape(const QString& written);
    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
