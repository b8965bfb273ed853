// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TemplateSceneDownload.h"

namespace {

using namespace SceneDownloadIds;
using K = ControlKind;
namespace S = ControlStyle;

constexpr std::uint32_t kPushStyle = 100006;
constexpr std::uint32_t kTextStyle = 100010;
constexpr std::uint32_t kBarStyle = 100011;

// The caption, the headline and the counts are replaced by the window when it starts.
const ControlTemplate kControls[] = {
    {kHeadline, K::Static, u"正在下载高清场景，请稍候...", {6, 7, 212, 8}, 0, kTextStyle},
    {kProgressBar, K::Progress, u"Progress1", {6, 23, 212, 11}, S::kBorder, kBarStyle},
    // Wide enough for "100 %".
    {kPercent, K::Static, u"0 %", {219, 24, 23, 8}, S::kCentre, kTextStyle},
    {kByteCounts, K::Static, u"已下载：100.99 KB / 500.09 KB", {6, 38, 212, 8}, 0, kTextStyle},
    {kStopButton, K::PushButton, u"取消下载(&X)", {92, 51, 57, 14}, S::kGroupStart, kPushStyle},
};

}  // namespace

const WindowTemplate kSceneDownloadTemplate = {
    kTemplateId, u"下载场景：2009日历",  246, 71, WindowStyle::kPopupDialog,
    kControls,   u"WenQuanYi Micro Hei", 9,
};
