// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skin/StyleTypeCode.h"

// One entry of a skin's style configuration, turned into a ready-to-use value. Records are made
// while a skin loads, owned by the SkinManager, and never change afterwards; windows keep plain
// pointers to them until the next successful load or Clear().
class StyleRecord {
  public:
    virtual ~StyleRecord() = default;
    virtual StyleTypeCode TypeCode() const { return StyleTypeCode::kBase; }

  protected:
    StyleRecord() = default;
    StyleRecord(const StyleRecord&) = default;
    StyleRecord& operator=(const StyleRecord&) = default;
};
