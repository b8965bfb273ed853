// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateShootBar.h"

namespace {

using namespace ShootBarIds;
using K = ControlKind;
namespace S = ControlStyle;

// The layout places and sizes every button; the rectangles here are their minimum sizes. The
// review buttons start hidden: the panel starts idle.
const ControlTemplate kControls[] = {
    {kClearScene, K::PushButton, u"", {8, 5, 39, 39}, S::kGroupStart, 100024},
    {kShutter, K::PushButton, u"", {53, 4, 44, 45}, 0, 100030},
    {kMode, K::PushButton, u" 单拍模式", {97, 12, 55, 25}, 0, 100031},
    {kPhotoFolder, K::PushButton, u"", {387, 9, 26, 31}, 0, 100025},
    {kGifFolder, K::PushButton, u"", {387, 9, 26, 31}, S::kHidden, 100035},
    {kSaveAs, K::PushButton, u"", {13, 11, 65, 27}, S::kHidden, 100028},
    {kOpenInEditor, K::PushButton, u"", {91, 11, 109, 27}, S::kHidden, 100027},
    {kCopyToQQ, K::PushButton, u"", {91, 11, 79, 27}, S::kHidden, 100036},
    {kBackToLive, K::PushButton, u"", {285, 11, 75, 27}, S::kHidden, 100029},
};

const MenuItemTemplate kModeItems[] = {
    {kCommandSingle, u"单拍模式", MenuFlag::kToggle, {}},
    {kCommandContinuous, u"连拍模式", MenuFlag::kToggle, {}},
};

const MenuItemTemplate kMenuBar[] = {
    {0, u"拍照模式", 0, kModeItems},
};

}  // namespace

// 640 × 73 pixels, the panel's place in the main window.
const WindowTemplate kShootBarTemplate = {
    kTemplateId, u"", 427, 49, WindowStyle::kChildPanel, kControls, u"WenQuanYi Micro Hei", 9,
};

const MenuTemplate kShootBarModeMenu = {kModeMenuId, kMenuBar};
