// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <memory>

#include "skin/StyleRecord.h"

class StyleReader;

// `Image`: a picture of the skin, decoded once while the skin loads. Key `Path` (required; the
// file must decode). SkinManager::ImageOf(id) yields the picture.
struct ImageRecord : StyleRecord {
    static constexpr StyleTypeCode kTypeCode = StyleTypeCode::kImage;
    StyleTypeCode TypeCode() const override { return kTypeCode; }

    QString path;
    QImage image;  // ARGB32 when the file has transparency, RGB32 otherwise

    static std::unique_ptr<StyleRecord> Read(StyleReader& reader);
};
