// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/WindowTemplate.h"

// The settings dialog's advanced page (template 142): countdown speed, photo folder, emoticon
// speed, emoticon folder, emoticon size.
namespace AdvancedPageIds {
constexpr int kTemplateId = 142;

enum ControlId : int {
    kPhotoHeading = 1012,
    kCountdownLabel = 1013,
    kPhotoFolderLabel = 1014,
    kEmoticonHeading = 1015,
    kEmoticonFolder = 1030,
    kEmoticonSpeedLabel = 1031,
    kEmoticonFolderLabel = 1032,
    kCountdownSlow = 1051,
    kCountdownNormal = 1052,
    kCountdownFast = 1053,
    kPhotoFolder = 1054,
    kBrowsePhotoFolder = 1055,
    kOpenPhotoFolder = 1056,
    kDefaultPhotoFolder = 1057,
    kEmoticonSlow = 1058,
    kEmoticonNormal = 1059,
    kEmoticonFast = 1060,
    kEmoticonSizeLabel = 1061,
    kBrowseEmoticonFolder = 1062,
    kOpenEmoticonFolder = 1063,
    kDefaultEmoticonFolder = 1064,
    kSizeSmall = 1065,
    kSizeMedium = 1066,
    kSizeLarge = 1067,
};
}  // namespace AdvancedPageIds

extern const WindowTemplate kAdvancedPageTemplate;
