// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QString>

#include <memory>

#include "skin/StyleRecord.h"

class StyleReader;

// `Cursor`: a mouse cursor made from a cursor file (or the first frame of an animated one). Key
// `Path` (required; the file must make a cursor).
struct CursorRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kCursor;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    QString path;
    QCursor cursor;

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
