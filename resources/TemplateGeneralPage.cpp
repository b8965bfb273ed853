// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateGeneralPage.h"

namespace {

using namespace GeneralPageIds;
using K = ControlKind;
namespace S = ControlStyle;

// These values are local copies; the push and radio ones equal those in the other templates.
constexpr std::uint32_t kPushStyle = 100006;
constexpr std::uint32_t kRadioStyle = 100009;
// The heading, label and edit values are the same as on the advanced page.
constexpr std::uint32_t kHeadingStyle = 100042;
constexpr std::uint32_t kLabelStyle = 100043;
constexpr std::uint32_t kEditStyle = 100045;
// This style is used by the camera combo box; no other template here uses it.
constexpr std::uint32_t kListStyle = 100046;

// The page checks its radio buttons itself. The custom watermark's path, browse button and hint
// show only while the custom watermark is chosen.
const ControlTemplate kControls[] = {
    {kCameraHeading, K::Static, u"摄像头选择", {12, 10, 49, 8}, S::kGroupStart, kHeadingStyle},
    {kCameraList, K::ComboBox, u"", {12, 26, 146, 30}, S::kGroupStart, kListStyle},
    {kSoundHeading, K::Static, u"声音设置", {12, 63, 43, 8}, S::kGroupStart, kHeadingStyle},
    {kSoundLabel, K::Static, u"拍照倒计时声音", {12, 81, 57, 8}, 0, kLabelStyle},
    {kSoundOff, K::RadioButton, u"关", {88, 79, 24, 10}, S::kGroupStart, kRadioStyle},
    {kSoundOn, K::RadioButton, u"开", {131, 79, 24, 10}, 0, kRadioStyle},
    {kWatermarkHeading, K::Static, u"水印选择", {12, 117, 41, 8}, S::kGroupStart, kHeadingStyle},
    {kNoWatermark, K::RadioButton, u"无水印", {18, 133, 40, 10}, S::kGroupStart, kRadioStyle},
    // Wide enough for the whole name in this font.
    {kDefaultWatermark, K::RadioButton, u"Zemra默认水印", {75, 133, 72, 10}, 0, kRadioStyle},
    {kCustomWatermark, K::RadioButton, u"自定义水印图片", {156, 133, 72, 10}, 0, kRadioStyle},
    {kWatermarkPath,
     K::Edit,
     u"",
     {19, 150, 183, 14},
     S::kGroupStart | S::kBorder | S::kHidden,
     kEditStyle},
    {kBrowseWatermark, K::PushButton, u"浏览", {206, 150, 38, 14}, S::kHidden, kPushStyle},
    {kWatermarkHint,
     K::Static,
     u"提示：水印图片大小不要超过QQ表情大小",
     {19, 169, 222, 8},
     S::kHidden,
     kLabelStyle},
};

}  // namespace

// This child panel is 295 × 203, a different size from the advanced page's 279 × 218. The radio
// groups start at kSoundOff and kNoWatermark and end at the next kGroupStart: the watermark
// heading and the hidden path field. The hint is the lowest control and ends at 169 + 8 = 177.
const WindowTemplate kGeneralPageTemplate = {
    kTemplateId, u"", 295, 203, WindowStyle::kChildPanel, kControls, u"WenQuanYi Micro Hei", 9,
};
