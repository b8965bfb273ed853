// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <cstdint>
#include <span>

// A menu declared as data: a bar of items, each a command (id, text) or a pop-up of further
// items. Menus.h builds QMenus from them.

namespace MenuFlag {
constexpr std::uint32_t kSeparator = 0x1;
// Checked now; implies kToggle.
constexpr std::uint32_t kChecked = 0x2;
constexpr std::uint32_t kGrayed = 0x4;
// The item switches something on or off (or picks one of several): it shows a check box. Plain
// commands show none.
constexpr std::uint32_t kToggle = 0x8;
}  // namespace MenuFlag

struct MenuItemTemplate {
    // The command id the item reports when chosen; unused for separators and pop-ups.
    int id = 0;
    QStringView text;
    std::uint32_t flags = 0;
    // Non-empty: the item opens this pop-up.
    std::span<const MenuItemTemplate> popup;
};

struct MenuTemplate {
    int id = 0;
    std::span<const MenuItemTemplate> items;
};
