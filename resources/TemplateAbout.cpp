// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateAbout.h"

namespace {

using namespace AboutIds;
using K = ControlKind;
namespace S = ControlStyle;

// These style record ids are local to this file. The other templates define their own copies with
// the same values, so changing one here changes only the About box.
constexpr std::uint32_t kPushStyle = 100006;
constexpr std::uint32_t kTextStyle = 100010;
// This is the same record as the main window's group captions (100034), not the 100042 that the
// settings pages use for their headings.
constexpr std::uint32_t kHeadingStyle = 100034;

// The version line is filled in by the window.
const ControlTemplate kControls[] = {
    {kIcon, K::PictureView, u"", {10, 10, 32, 22}, 0, 0},
    {kProgramName, K::Static, u"Zemra拍照", {50, 10, 150, 10}, 0, kHeadingStyle},
    {kVersion, K::Static, u"", {50, 24, 150, 10}, 0, kTextStyle},
    {kPurpose, K::Static, u"摄像头拍照、场景、颜色效果和QQ表情", {50, 38, 150, 10}, 0, kTextStyle},
    {kCopyright, K::Static, u"Copyright © Zemra", {50, 52, 150, 10}, 0, kTextStyle},
    {kLicence, K::Static, u"自由软件，许可证：GPL-3.0-or-later", {50, 66, 150, 10}, 0, kTextStyle},
    {kLicenceName,
     K::Static,
     u"GNU 通用公共许可证第 3 版或更高版本",
     {50, 78, 150, 10},
     0,
     kTextStyle},
    {kWarranty, K::Static, u"本程序不提供任何担保。", {50, 90, 150, 10}, 0, kTextStyle},
    {kOkButton,
     K::PushButton,
     u"确定",
     {150, 106, 50, 14},
     S::kGroupStart | S::kDefault,
     kPushStyle},
};

}  // namespace

// The dialog is 210 × 128. The text lines and the OK button both end at 50 + 150 = 150 + 50 = 200
// across, and the button's bottom is at 106 + 14 = 120.
const WindowTemplate kAboutTemplate = {
    kTemplateId, u"关于 Zemra拍照",      210, 128, WindowStyle::kPopupDialog,
    kControls,   u"WenQuanYi Micro Hei", 9,
};
