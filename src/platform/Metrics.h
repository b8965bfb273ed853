// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// System metrics the windows are laid out with (pixels).
namespace Metrics {
constexpr int kFrameThickness = 4;  // SM_CXFRAME / SM_CYFRAME
constexpr int kCaptionHeight = 23;  // SM_CYCAPTION
constexpr int kHScrollHeight = 17;  // SM_CXHSCROLL
}  // namespace Metrics
