// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateMainWindow.h"

namespace {

using namespace MainWindowIds;
using K = ControlKind;
namespace S = ControlStyle;

// Rectangles are where the controls sit at the template's size; the window's layout moves them.
const ControlTemplate kControls[] = {
    {kPreview, K::Custom, u"", {118, 28, 427, 320}, 0, 0},
    {kCameraCaption,
     K::Static,
     u"调整摄像头",
     {13, 29, 40, 15},
     S::kGroupStart,
     kGroupCaptionStyleId},
    {kResetCamera, K::PushButton, u"重置", {70, 31, 28, 11}, 0, kResetStyleId},
    {kBrightnessLabel, K::Static, u"亮度:", {8, 48, 31, 15}, 0, kLabelStyleId},
    {kBrightness, K::Slider, u"", {39, 48, 61, 16}, 0, kSliderStyleId},
    {kContrastLabel, K::Static, u"对比度:", {8, 67, 31, 15}, 0, kLabelStyleId},
    {kContrast, K::Slider, u"", {39, 67, 61, 16}, 0, kSliderStyleId},
    {kSaturationLabel, K::Static, u"饱和度:", {8, 85, 31, 15}, 0, kLabelStyleId},
    {kSaturation, K::Slider, u"", {39, 85, 61, 16}, 0, kSliderStyleId},
    {kSharpnessLabel, K::Static, u"清晰度:", {8, 104, 31, 15}, 0, kLabelStyleId},
    {kSharpness, K::Slider, u"", {39, 104, 61, 16}, 0, kSliderStyleId},
    {kMirror,
     K::RadioButton,
     u"镜像",
     {14, 122, 36, 15},
     S::kGroupStart | S::kPushLike,
     kMirrorStyleId},
    {kTrueSide, K::RadioButton, u"正像", {50, 122, 36, 15}, S::kPushLike, kTrueSideStyleId},
    {kEffectCaption,
     K::Static,
     u"颜色效果",
     {13, 146, 40, 15},
     S::kGroupStart,
     kGroupCaptionStyleId},
    {kResetEffect, K::PushButton, u"重置", {70, 148, 28, 11}, 0, kResetStyleId},
    {kEffectList, K::ListView, u"", {19, 162, 61, 285}, S::kNoScroll, 0},
    {kPictureView, K::PictureView, u"gif", {118, 28, 427, 320}, S::kHidden, 0},
    {kPhotoTab,
     K::RadioButton,
     u"",
     {116, 2, 65, 19},
     S::kGroupStart | S::kPushLike,
     kPhotoTabStyleId},
    {kEmoticonTab, K::RadioButton, u"", {191, 2, 65, 19}, S::kPushLike, kEmoticonTabStyleId},
    {kOnlineTab,
     K::RadioButton,
     u"在线素材",
     {573, 10, 47, 17},
     S::kGroupStart | S::kPushLike,
     kOnlineTabStyleId},
    {kLocalTab, K::RadioButton, u"本 地", {620, 10, 47, 17}, S::kPushLike, kLocalTabStyleId},
    {kSceneList, K::ListView, u"", {553, 31, 145, 425}, S::kHidden | S::kNoLabelWrap, 0},
    {kSettingsLink, K::Static, u"设置", {610, 0, 27, 13}, S::kGroupStart, kLinkStyleId},
};

// With a single item, the scene pop-up offers deletion and nothing else.
const MenuItemTemplate kSceneItems[] = {
    {kDeleteSceneCommand, u"删除", 0, {}},
};

// This bar entry has id 0 and no text; it only carries kSceneItems as its pop-up. kCaptionBar
// below follows the same pattern.
const MenuItemTemplate kSceneBar[] = {
    {0, u"", 0, kSceneItems},
};

// The order is restore, minimise and maximise, then close, then About. Each block is split from
// the next by a separator with id 0 and no text.
const MenuItemTemplate kCaptionItems[] = {
    {kRestoreCommand, u"还原", 0, {}},
    {kMinimiseCommand, u"最小化", 0, {}},
    {kMaximiseCommand, u"最大化", 0, {}},
    {0, u"", MenuFlag::kSeparator, {}},
    {kCloseCommand, u"关闭", 0, {}},
    {0, u"", MenuFlag::kSeparator, {}},
    {kAboutCommand, u"关于 Zemra拍照...", 0, {}},
};

const MenuItemTemplate kCaptionBar[] = {
    {0, u"", 0, kCaptionItems},
};

}  // namespace

// The window is 703 × 464. The preview and the hidden picture view share one rectangle, 427 × 320
// at 118, 28, which is the same size as the no-camera panel template. The scene list, also hidden
// at first, spans x 553 to 698 and reaches down to 31 + 425 = 456.
const WindowTemplate kMainWindowTemplate = {
    kTemplateId, u"Zemra拍照",           703, 464, WindowStyle::kMainWindow,
    kControls,   u"WenQuanYi Micro Hei", 9,
};

// Each menu pairs its id from the header with its bar: 138 for the scene list and 136 for the
// caption band.
const MenuTemplate kSceneMenu = {kSceneMenuId, kSceneBar};
const MenuTemplate kCaptionMenu = {kCaptionMenuId, kCaptionBar};
