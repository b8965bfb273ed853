// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/MenuTemplate.h"
#include "resources/WindowTemplate.h"

// The main window (template 102), the scene list's pop-up menu and the caption band's menu.
namespace MainWindowIds {
constexpr int kTemplateId = 102;
// Pop-up of the local scene list: its only item deletes the scene.
constexpr int kSceneMenuId = 138;
constexpr int kDeleteSceneCommand = 32773;
// What right-clicking the caption band opens: the window commands and the About entry.
constexpr int kCaptionMenuId = 136;
constexpr int kAboutCommand = 16;
constexpr int kRestoreCommand = 0xF120;
constexpr int kMinimiseCommand = 0xF020;
constexpr int kMaximiseCommand = 0xF030;
constexpr int kCloseCommand = 0xF060;

enum ControlId : int {
    kPreview = 1000,
    kBrightness = 1001,
    kContrast = 1002,
    kSaturation = 1003,
    kPictureView = 1005,
    kResetCamera = 1006,
    kSharpness = 1007,
    kResetEffect = 1008,
    kMirror = 1009,
    kTrueSide = 1010,
    kCameraCaption = 1012,
    kBrightnessLabel = 1013,
    kContrastLabel = 1014,
    kSaturationLabel = 1015,
    kEffectList = 1022,
    kEffectCaption = 1031,
    kSharpnessLabel = 1032,
    kPhotoTab = 1033,
    kEmoticonTab = 1034,
    kOnlineTab = 1035,
    kLocalTab = 1036,
    kSceneList = 1040,
    kSettingsLink = 1044,
};

// Style records the window and its controls take their looks from.
constexpr std::uint32_t kWindowStyleId = 100016;
constexpr std::uint32_t kSliderStyleId = 100020;
constexpr std::uint32_t kLabelStyleId = 100021;
constexpr std::uint32_t kGroupCaptionStyleId = 100034;
constexpr std::uint32_t kResetStyleId = 100032;
constexpr std::uint32_t kMirrorStyleId = 100018;
constexpr std::uint32_t kTrueSideStyleId = 100019;
constexpr std::uint32_t kPhotoTabStyleId = 100022;
constexpr std::uint32_t kEmoticonTabStyleId = 100023;
constexpr std::uint32_t kOnlineTabStyleId = 100037;
constexpr std::uint32_t kLocalTabStyleId = 100038;
constexpr std::uint32_t kLinkStyleId = 100026;
// Skin pictures the window draws itself: the group captions' background, and the pictures of
// the colour effects, one per effect in list order from the first.
constexpr std::uint32_t kCaptionBackgroundImage = 10061;
constexpr std::uint32_t kFirstEffectPicture = 10055;
}  // namespace MainWindowIds

extern const WindowTemplate kMainWindowTemplate;
extern const MenuTemplate kSceneMenu;
extern const MenuTemplate kCaptionMenu;
