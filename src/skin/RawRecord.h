// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "skin/StyleRecord.h"

class StyleReader;

// `Raw`: the bytes of a file of the skin. Key `Path` (required; the file must be readable).
struct RawRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kRaw;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    QString path;
    QByteArray bytes;  // empty for an empty file

    uint32_t ByteCount() const { return uint32_t(bytes.size()); }

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
