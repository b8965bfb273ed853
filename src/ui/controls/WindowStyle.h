// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Style bits of a window as its template declares them (the values of the classic window style
// word, so that templates read as they always have). A skinned window keeps them after it has
// taken over its frame and lays out its caption, borders and caption buttons by them.
namespace WindowStyle {
constexpr std::uint32_t kChild = 0x40000000;
constexpr std::uint32_t kBorder = 0x00800000;
constexpr std::uint32_t kDialogFrame = 0x00400000;
// A caption is a border and a dialog frame together.
constexpr std::uint32_t kCaption = kBorder | kDialogFrame;
constexpr std::uint32_t kSysMenu = 0x00080000;
// A frame the user can resize the window by.
constexpr std::uint32_t kThickFrame = 0x00040000;
constexpr std::uint32_t kMinimizeBox = 0x00020000;
constexpr std::uint32_t kMaximizeBox = 0x00010000;

// A pop-up dialog with caption and system menu; a resizable main window; a borderless panel.
constexpr std::uint32_t kPopupDialog = kCaption | kSysMenu;
constexpr std::uint32_t kMainWindow =
    kCaption | kSysMenu | kThickFrame | kMinimizeBox | kMaximizeBox;
constexpr std::uint32_t kChildPanel = kChild;

constexpr bool HasCaption(std::uint32_t style) {
    return (style & kCaption) == kCaption;
}
}  // namespace WindowStyle
