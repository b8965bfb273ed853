// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/WindowTemplate.h"

// The settings dialog's general page (template 141): camera, countdown sound, watermark.
namespace GeneralPageIds {
constexpr int kTemplateId = 141;

enum ControlId : int {
    kCameraHeading = 1012,
    kSoundHeading = 1013,
    kSoundLabel = 1014,
    kWatermarkHeading = 1015,
    kWatermarkHint = 1031,
    kCameraList = 1062,
    kSoundOff = 1063,
    kSoundOn = 1064,
    kNoWatermark = 1065,
    kWatermarkPath = 1066,
    kDefaultWatermark = 1068,
    kCustomWatermark = 1069,
    kBrowseWatermark = 1070,
};
}  // namespace GeneralPageIds

extern const WindowTemplate kGeneralPageTemplate;
