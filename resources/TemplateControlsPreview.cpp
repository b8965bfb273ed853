// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateControlsPreview.h"

#include <iterator>

namespace {

using namespace ControlsPreviewIds;
using K = ControlKind;
namespace S = ControlStyle;

// Style records of the default skin.
constexpr std::uint32_t kPushStyle = 100006;
// Check boxes take the radio style record too.
constexpr std::uint32_t kRadioStyle = 100009;
constexpr std::uint32_t kTextStyle = 100010;
constexpr std::uint32_t kProgressStyle = 100011;
constexpr std::uint32_t kSliderStyle = 100020;
constexpr std::uint32_t kLabelStyle = 100021;
// The two tab values are the ones the main window uses for its online and local tabs (100037,
// 100038), as are the slider, label and link values (100020, 100021, 100026).
constexpr std::uint32_t kTabOnlineStyle = 100037;
constexpr std::uint32_t kTabLocalStyle = 100038;
constexpr std::uint32_t kLinkStyle = 100026;
constexpr std::uint32_t kHeadingStyle = 100034;

// Rows run down from y 6 to the pictures, which end at 174 + 70 = 244 inside the 252-high window.
// The furthest right control ends at 264 + 90 = 354 of 360. Unlike the settings pages, the radio
// rows and tabs carry kAutoRadio, and each kGroupStart opens a new group, so the speed buttons and
// the two tabs are separate groups. The template itself disables only the controls marked
// kDisabled; it sets no other state the ids name.
const ControlTemplate kControls[] = {
    {kButtonsHeading, K::Static, u"按钮", {8, 6, 120, 10}, 0, kHeadingStyle},
    {kPushNormal,
     K::PushButton,
     u"确定",
     {8, 20, 50, 14},
     S::kGroupStart | S::kDefault,
     kPushStyle},
    {kPushPressed, K::PushButton, u"按下", {64, 20, 50, 14}, 0, kPushStyle},
    {kPushHover, K::PushButton, u"悬停", {120, 20, 50, 14}, 0, kPushStyle},
    {kPushFocused, K::PushButton, u"焦点", {176, 20, 50, 14}, 0, kPushStyle},
    {kPushDisabled, K::PushButton, u"禁用", {232, 20, 50, 14}, S::kDisabled, kPushStyle},
    {kMenuButton, K::PushButton, u"拍照模式", {288, 20, 56, 14}, 0, kPushStyle},

    {kCheckOff, K::CheckBox, u"声音关", {8, 42, 60, 10}, S::kGroupStart, kRadioStyle},
    {kCheckOn, K::CheckBox, u"声音开", {72, 42, 60, 10}, 0, kRadioStyle},
    {kCheckDisabled, K::CheckBox, u"不可用", {136, 42, 60, 10}, S::kDisabled, kRadioStyle},
    {kRadioSlow,
     K::RadioButton,
     u"慢",
     {8, 58, 36, 10},
     S::kGroupStart | S::kAutoRadio,
     kRadioStyle},
    {kRadioNormal, K::RadioButton, u"正常", {72, 58, 40, 10}, S::kAutoRadio, kRadioStyle},
    {kRadioFast, K::RadioButton, u"快", {136, 58, 36, 10}, S::kAutoRadio, kRadioStyle},
    {kTabOnline,
     K::RadioButton,
     u"在线素材",
     {8, 74, 60, 16},
     S::kGroupStart | S::kAutoRadio | S::kPushLike,
     kTabOnlineStyle},
    {kTabLocal,
     K::RadioButton,
     u"本 地",
     {70, 74, 60, 16},
     S::kAutoRadio | S::kPushLike,
     kTabLocalStyle},

    {kTextsHeading, K::Static, u"文字", {8, 98, 120, 10}, S::kGroupStart, kHeadingStyle},
    {kLabel, K::Static, u"亮度:", {8, 112, 44, 10}, 0, kLabelStyle},
    {kLink, K::Static, u"设置", {56, 112, 30, 10}, 0, kLinkStyle},
    {kLinkHover, K::Static, u"点此查看如何安装驱动程序", {92, 112, 110, 10}, 0, kLinkStyle},
    {kLinkVisited, K::Static, u"打开相册>>", {208, 112, 50, 10}, 0, kLinkStyle},
    {kLabelDisabled, K::Static, u"已下载：100.99 KB", {264, 112, 90, 10}, S::kDisabled, kTextStyle},

    {kProgressEmpty, K::Progress, u"", {8, 130, 110, 11}, S::kBorder, kProgressStyle},
    {kProgressHalf, K::Progress, u"", {124, 130, 110, 11}, S::kBorder, kProgressStyle},
    {kProgressFull, K::Progress, u"", {240, 130, 110, 11}, S::kBorder, kProgressStyle},

    {kSliderNormal, K::Slider, u"", {8, 150, 110, 14}, 0, kSliderStyle},
    {kSliderHover, K::Slider, u"", {124, 150, 110, 14}, 0, kSliderStyle},
    {kSliderDisabled, K::Slider, u"", {240, 150, 110, 14}, S::kDisabled, kSliderStyle},

    {kPictureAnimated, K::PictureView, u"", {8, 174, 100, 70}, 0, 0},
    {kPictureLarge, K::PictureView, u"", {124, 174, 100, 70}, 0, 0},
    {kPictureSmall, K::PictureView, u"", {240, 174, 100, 70}, 0, 0},
};

// The pop-up holds one checked item, one plain toggle, a separator with id 0 and no text, and one
// toggle that is also grayed. The shooting panel's mode menu differs: both of its items are plain
// toggles.
const MenuItemTemplate kModeItems[] = {
    {kCommandSingle, u"单拍模式", MenuFlag::kChecked, {}},
    {kCommandSeries, u"连拍模式", MenuFlag::kToggle, {}},
    {0, u"", MenuFlag::kSeparator, {}},
    {kCommandEmoticon, u"闪图模式", MenuFlag::kToggle | MenuFlag::kGrayed, {}},
};

// The single bar entry has id 0 and only carries the title and the item list above.
const MenuItemTemplate kMenuBar[] = {
    {0, u"拍照模式", 0, kModeItems},
};

}  // namespace

// This is built as a main window, not a dialog, at 360 × 252.
const WindowTemplate kControlsPreviewTemplate = {
    kTemplateId, u"Zemra拍照 控件预览",  360, 252, WindowStyle::kMainWindow,
    kControls,   u"WenQuanYi Micro Hei", 9,
};

// The menu's title is the same text as the kMenuButton push button's.
const MenuTemplate kControlsPreviewMenu = {kMenuId, kMenuBar};
