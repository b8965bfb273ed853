// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/WindowTemplate.h"

// The offer of a newer version (CUpdatePromptDlg, template 896).
namespace UpdatePromptIds {
constexpr int kTemplateId = 896;

enum ControlId : int {
    kUpgradeButton = 1,
    kLaterButton = 2,
    kImprovementsCaption = 1012,
    kImprovements = 1076,
    kDetailsButton = 1189,
    // Hidden: holds the sentence the window draws.
    kSentence = 1213,
};

constexpr std::uint32_t kWindowStyleId = 100033;
}  // namespace UpdatePromptIds

extern const WindowTemplate kUpdatePromptTemplate;
