// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateNoCamera.h"

namespace {

using namespace NoCameraIds;

// The panel moves both links onto the lines its picture leaves for them; their sizes are these.
const ControlTemplate kControls[] = {
    {kDriverHelpLink,
     ControlKind::Static,
     u"点此查看如何安装驱动程序",
     {276, 168, 116, 12},
     ControlStyle::kGroupStart,
     100041},
    {kSettingsLink, ControlKind::Static, u"设置", {273, 205, 20, 12}, 0, 100041},
};

}  // namespace

// 640 × 480 pixels, the size of the preview it stands in for.
const WindowTemplate kNoCameraTemplate = {
    kTemplateId, u"", 427, 320, WindowStyle::kChildPanel, kControls, u"WenQuanYi Micro Hei", 9,
};
