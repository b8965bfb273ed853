// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateAdvancedPage.h"

namespace {

using namespace AdvancedPageIds;
using K = ControlKind;
namespace S = ControlStyle;

// The push and radio values match the other dialogs. The heading, label and edit values here
// (100042, 100043, 100045) are the same as on the general page and differ from the preview's
// heading 100034 and label 100021.
constexpr std::uint32_t kPushStyle = 100006;
// These radio buttons have no auto flag, unlike the controls preview's. Each group starts at a
// button marked kGroupStart and runs until the next control that has it. The two speed rows
// therefore stay apart from what follows only while the folder labels after them keep that flag.
constexpr std::uint32_t kRadioStyle = 100009;
constexpr std::uint32_t kLinkStyle = 100026;
constexpr std::uint32_t kHeadingStyle = 100042;
constexpr std::uint32_t kLabelStyle = 100043;
constexpr std::uint32_t kEditStyle = 100045;

// The page checks its radio buttons itself.
const ControlTemplate kControls[] = {
    {kPhotoHeading, K::Static, u"拍照设置", {12, 7, 55, 10}, S::kGroupStart, kHeadingStyle},
    {kCountdownLabel, K::Static, u"拍照倒计时速度", {12, 27, 60, 8}, 0, kLabelStyle},
    {kCountdownSlow, K::RadioButton, u"慢", {82, 25, 24, 10}, S::kGroupStart, kRadioStyle},
    {kCountdownNormal, K::RadioButton, u"正常", {133, 25, 32, 10}, 0, kRadioStyle},
    {kCountdownFast, K::RadioButton, u"快", {190, 25, 24, 10}, 0, kRadioStyle},
    {kPhotoFolderLabel, K::Static, u"拍照地址", {12, 52, 33, 8}, S::kGroupStart, kLabelStyle},
    {kPhotoFolder, K::Edit, u"", {75, 47, 140, 14}, S::kGroupStart | S::kBorder, kEditStyle},
    {kBrowsePhotoFolder, K::PushButton, u"浏览", {217, 47, 38, 14}, 0, kPushStyle},
    {kOpenPhotoFolder, K::Static, u"打开相册>>", {87, 66, 41, 8}, 0, kLinkStyle},
    {kDefaultPhotoFolder, K::Static, u"恢复默认地址>>", {150, 66, 62, 8}, 0, kLinkStyle},
    {kEmoticonHeading, K::Static, u"QQ表情设置", {12, 97, 49, 8}, S::kGroupStart, kHeadingStyle},
    {kEmoticonSpeedLabel, K::Static, u"QQ表情动画速度", {12, 121, 62, 8}, 0, kLabelStyle},
    {kEmoticonSlow, K::RadioButton, u"慢", {82, 119, 24, 10}, S::kGroupStart, kRadioStyle},
    {kEmoticonNormal, K::RadioButton, u"正常", {133, 119, 32, 10}, 0, kRadioStyle},
    {kEmoticonFast, K::RadioButton, u"快", {190, 119, 24, 10}, 0, kRadioStyle},
    {kEmoticonFolderLabel, K::Static, u"QQ表情地址", {12, 143, 55, 8}, S::kGroupStart, kLabelStyle},
    {kEmoticonFolder, K::Edit, u"", {76, 138, 140, 14}, S::kGroupStart | S::kBorder, kEditStyle},
    {kBrowseEmoticonFolder, K::PushButton, u"浏览", {218, 138, 38, 14}, 0, kPushStyle},
    {kOpenEmoticonFolder, K::Static, u"打开相册>>", {87, 157, 41, 8}, 0, kLinkStyle},
    {kDefaultEmoticonFolder, K::Static, u"恢复默认地址>>", {150, 157, 62, 8}, 0, kLinkStyle},
    // Wide enough for the whole label in this font.
    {kEmoticonSizeLabel,
     K::Static,
     u"QQ表情尺寸选择",
     {12, 182, 64, 8},
     S::kGroupStart,
     kLabelStyle},
    {kSizeSmall, K::RadioButton, u"小图(200*150)", {12, 198, 68, 10}, S::kGroupStart, kRadioStyle},
    {kSizeMedium, K::RadioButton, u"中图(260*194)", {86, 198, 68, 10}, 0, kRadioStyle},
    {kSizeLarge, K::RadioButton, u"大图(320*240)", {158, 198, 68, 10}, 0, kRadioStyle},
};

}  // namespace

// This is a captionless child panel of 279 × 218. The lowest row, the size buttons, ends at 198 +
// 10 = 208. The furthest right is the emoticon browse button, ending at 218 + 38 = 256.
const WindowTemplate kAdvancedPageTemplate = {
    kTemplateId, u"", 279, 218, WindowStyle::kChildPanel, kControls, u"WenQuanYi Micro Hei", 9,
};
