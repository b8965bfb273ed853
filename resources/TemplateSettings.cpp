// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateSettings.h"

namespace {

using namespace SettingsIds;
using K = ControlKind;
namespace S = ControlStyle;

constexpr std::uint32_t kPushStyle = 100006;
// This is the look of the two push-like page buttons.
constexpr std::uint32_t kPageButtonStyle = 100044;

// The dialog checks the page buttons itself: a click on the other one switches pages.
const ControlTemplate kControls[] = {
    {kOk, K::PushButton, u"确定", {203, 249, 50, 14}, S::kGroupStart | S::kDefault, kPushStyle},
    {kCancel, K::PushButton, u"取消", {262, 249, 50, 14}, 0, kPushStyle},
    {kApply, K::PushButton, u"应用", {322, 249, 50, 14}, 0, kPushStyle},
    {kGeneralButton,
     K::RadioButton,
     u"常规选项",
     {7, 10, 60, 20},
     S::kGroupStart | S::kPushLike,
     kPageButtonStyle},
    {kAdvancedButton, K::RadioButton, u"高级选项", {7, 40, 60, 20}, S::kPushLike, kPageButtonStyle},
};

}  // namespace

// The dialog is 379 × 268. kOk starts the push-button group and kGeneralButton starts a second
// one, so the page buttons form their own group. The last push button ends at 322 + 50 = 372.
const WindowTemplate kSettingsTemplate = {
    kTemplateId, u"设置", 379, 268, WindowStyle::kPopupDialog, kControls, u"WenQuanYi Micro Hei", 9,
};
