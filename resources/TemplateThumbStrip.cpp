// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateThumbStrip.h"

namespace {

using namespace ThumbStripIds;
using K = ControlKind;

// The strip places its children on every resize; these are their places at 640 × 81 pixels.
const ControlTemplate kControls[] = {
    {kPrevious, K::PushButton, u"", {0, 0, 15, 54}, ControlStyle::kGroupStart, kPreviousStyleId},
    {kNext, K::PushButton, u"", {412, 0, 15, 54}, 0, kNextStyleId},
    {kScrollBar, K::ScrollBar, u"", {15, 43, 397, 11}, ControlStyle::kHidden, 0},
};

}  // namespace

// 640 × 81 pixels, the strip's place below the shooting panel.
const WindowTemplate kThumbStripTemplate = {
    kTemplateId, u"", 427, 54, WindowStyle::kChildPanel, kControls, u"WenQuanYi Micro Hei", 9,
};
