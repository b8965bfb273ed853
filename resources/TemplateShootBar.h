// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/MenuTemplate.h"
#include "resources/WindowTemplate.h"

// The shooting panel below the preview (CShootBar) and its mode menu.
namespace ShootBarIds {
constexpr int kTemplateId = 133;
constexpr int kModeMenuId = 135;
// The skin picture drawn across the panel's top edge.
constexpr int kTopEdgeImage = 10068;

enum ControlId : int {
    kBackToLive = 1019,
    kClearScene = 1024,
    kShutter = 1025,
    kMode = 1026,
    kPhotoFolder = 1027,
    kSaveAs = 1028,
    kOpenInEditor = 1029,
    kGifFolder = 1030,
    kCopyToQQ = 1041,
};

// Commands of the mode menu.
enum Command : int {
    kCommandSingle = 32771,
    kCommandContinuous = 32772,
};
}  // namespace ShootBarIds

extern const WindowTemplate kShootBarTemplate;
extern const MenuTemplate kShootBarModeMenu;
