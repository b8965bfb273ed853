// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Text format bits as skins write them (Button and Static `Format`). Horizontal placement is the
// low two bits; the rest are flags.
namespace SkinTextFormat {
constexpr uint32_t kLeft = 0x0;
constexpr uint32_t kCenter = 0x1;
constexpr uint32_t kRight = 0x2;
constexpr uint32_t kVCenter = 0x4;
constexpr uint32_t kBottom = 0x8;
constexpr uint32_t kWordBreak = 0x10;
constexpr uint32_t kSingleLine = 0x20;
constexpr uint32_t kExpandTabs = 0x40;
constexpr uint32_t kNoClip = 0x100;
constexpr uint32_t kCalcRect = 0x400;
constexpr uint32_t kNoPrefix = 0x800;  // "&" is shown as it is instead of marking a mnemonic
constexpr uint32_t kPathEllipsis = 0x4000;
constexpr uint32_t kEndEllipsis = 0x8000;
constexpr uint32_t kWordEllipsis = 0x40000;
}  // namespace SkinTextFormat
