// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/WindowTemplate.h"

// The download of a newer version (CUpdateProgressDlg, template 901).
namespace UpdateProgressIds {
constexpr int kTemplateId = 901;

enum ControlId : int {
    kCancelButton = 2,
    kProgressBar = 1148,
    kHeading = 1214,
    kFallbackHint = 1215,
    kDetailsLink = 1216,
    kMegabytes = 1217,
    kStatus = 1219,
};

constexpr std::uint32_t kWindowStyleId = 100033;
}  // namespace UpdateProgressIds

extern const WindowTemplate kUpdateProgressTemplate;
