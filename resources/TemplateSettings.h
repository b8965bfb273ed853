// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/WindowTemplate.h"

// The settings dialog (template 140): OK, Cancel, Apply and the two page buttons; the pages
// (templates 141 and 142) are its children.
namespace SettingsIds {
constexpr int kTemplateId = 140;

enum ControlId : int {
    kOk = 1,
    kCancel = 2,
    kApply = 1045,
    kGeneralButton = 1048,
    kAdvancedButton = 1050,
};
}  // namespace SettingsIds

extern const WindowTemplate kSettingsTemplate;
