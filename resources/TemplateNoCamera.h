// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/WindowTemplate.h"

// Shown in place of the preview while no camera works (CNoCameraPanel).
namespace NoCameraIds {
constexpr int kTemplateId = 139;

// The skin picture the panel shows.
constexpr int kPictureId = 10099;

enum ControlId : int {
    kDriverHelpLink = 1012,
    kSettingsLink = 1013,
};
}  // namespace NoCameraIds

extern const WindowTemplate kNoCameraTemplate;
