// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/WindowTemplate.h"

// The scene download dialog (template 917): headline, bar, percentage, byte counts and the
// button that stops the download.
namespace SceneDownloadIds {
constexpr int kTemplateId = 917;
constexpr int kStopButton = 2;
constexpr int kProgressBar = 1148;
constexpr int kPercent = 1150;
constexpr int kByteCounts = 1221;
constexpr int kHeadline = 1222;

constexpr std::uint32_t kWindowStyleId = 100033;
}  // namespace SceneDownloadIds

extern const WindowTemplate kSceneDownloadTemplate;
