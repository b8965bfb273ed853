// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/WindowTemplate.h"

// A thumbnail strip (CThumbStrip): the end buttons and the scroll bar under the thumbnails.
namespace ThumbStripIds {
constexpr int kTemplateId = 132;

enum ControlId : int {
    kScrollBar = 1023,
    kPrevious = 1042,
    kNext = 1043,
};

constexpr std::uint32_t kWindowStyleId = 100014;
constexpr std::uint32_t kPreviousStyleId = 100039;
constexpr std::uint32_t kNextStyleId = 100040;
// The frame drawn around the selected thumbnail, with its delete spot.
constexpr std::uint32_t kSelectionImageId = 10060;
}  // namespace ThumbStripIds

extern const WindowTemplate kThumbStripTemplate;
