// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateUpdateProgress.h"

namespace {

using namespace UpdateProgressIds;
using K = ControlKind;
namespace S = ControlStyle;

// These are local copies of the push, text and link values the other dialogs also use.
constexpr std::uint32_t kPushStyle = 100006;
constexpr std::uint32_t kTextStyle = 100010;
constexpr std::uint32_t kLinkStyle = 100026;
// This is the same value as the scene download dialog's bar style.
constexpr std::uint32_t kProgressStyle = 100011;

// The link is wide enough for its whole text in the dialog font.
const ControlTemplate kControls[] = {
    {kHeading, K::Static, u"", {7, 9, 235, 8}, 0, kTextStyle},
    {kFallbackHint,
     K::Static,
     u"如果升级失败，请点击以下链接下载最新版本Zemra拍照",
     {7, 30, 235, 8},
     0,
     kTextStyle},
    {kDetailsLink, K::Static, u"升级到Zemra拍照最新版本", {7, 51, 105, 8}, 0, kLinkStyle},
    {kStatus, K::Static, u"", {7, 72, 91, 8}, 0, kTextStyle},
    {kMegabytes, K::Static, u"", {106, 72, 136, 8}, 0, kTextStyle},
    {kProgressBar, K::Progress, u"", {7, 82, 235, 14}, S::kBorder, kProgressStyle},
    {kCancelButton, K::PushButton, u"取消(&C)", {99, 108, 50, 14}, S::kGroupStart, kPushStyle},
};

}  // namespace

// The dialog is 249 × 129. Status and megabytes share the row at y 72, side by side above the bar
// at 82. The cancel button's centre, 99 + 50 / 2 = 124, sits at the middle of the 249 width.
const WindowTemplate kUpdateProgressTemplate = {
    kTemplateId,
    u"升级进度",
    249,
    129,
    WindowStyle::kPopupDialog,
    kControls,
    u"WenQuanYi Micro Hei",
    9,
};
