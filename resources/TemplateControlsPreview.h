// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/MenuTemplate.h"
#include "resources/WindowTemplate.h"

// The controls preview (tools/controls-preview): one of every skinned control, in each state it
// can be put in.
namespace ControlsPreviewIds {
constexpr int kTemplateId = 9000;
constexpr int kMenuId = 9100;

enum ControlId : int {
    kButtonsHeading = 9001,
    kPushNormal,
    kPushPressed,
    kPushHover,
    kPushFocused,
    kPushDisabled,
    kCheckOff = 9011,
    kCheckOn,
    kCheckDisabled,
    kRadioSlow = 9021,
    kRadioNormal,
    kRadioFast,
    kTabOnline = 9031,
    kTabLocal,
    kTextsHeading = 9040,
    kLabel,
    kLink,
    kLinkHover,
    kLinkVisited,
    kLabelDisabled,
    kProgressEmpty = 9051,
    kProgressHalf,
    kProgressFull,
    kSliderNormal = 9061,
    kSliderHover,
    kSliderDisabled,
    kPictureAnimated = 9071,
    kPictureLarge,
    kPictureSmall,
    kMenuButton = 9081,
};

// Commands of the pop-up menu.
enum Command : int {
    kCommandSingle = 9101,
    kCommandSeries,
    kCommandEmoticon,
};
}  // namespace ControlsPreviewIds

extern const WindowTemplate kControlsPreviewTemplate;
extern const MenuTemplate kControlsPreviewMenu;
