// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateUpdatePrompt.h"

namespace {

using namespace UpdatePromptIds;
using K = ControlKind;
namespace S = ControlStyle;

constexpr std::uint32_t kPushStyle = 100006;
// Both the hidden sentence holder and the caption take this text style.
constexpr std::uint32_t kTextStyle = 100010;

// The improvements box is a read-only multi-line edit with a vertical bar and style record 0.
const ControlTemplate kControls[] = {
    {kSentence, K::Static, u"", {21, 13, 188, 19}, S::kHidden, kTextStyle},
    {kImprovementsCaption, K::Static, u"功能改进列表", {20, 38, 49, 8}, 0, kTextStyle},
    {kImprovements,
     K::Edit,
     u"",
     {20, 48, 189, 63},
     S::kMultiLine | S::kReadOnly | S::kBorder | S::kVertical,
     0},
    {kUpgradeButton,
     K::PushButton,
     u"立即升级(&U)",
     {22, 123, 50, 14},
     S::kGroupStart | S::kDefault,
     kPushStyle},
    {kDetailsButton, K::PushButton, u"详细信息(&I)", {90, 123, 50, 14}, 0, kPushStyle},
    {kLaterButton, K::PushButton, u"暂不升级(&C)", {158, 123, 50, 14}, 0, kPushStyle},
};

}  // namespace

// The dialog is 230 × 144. The three buttons, each 50 wide at x 22, 90 and 158, are spaced 68
// apart, and the last ends at 208.
const WindowTemplate kUpdatePromptTemplate = {
    kTemplateId,
    u"升级提示",
    230,
    144,
    WindowStyle::kPopupDialog,
    kControls,
    u"WenQuanYi Micro Hei",
    9,
};
