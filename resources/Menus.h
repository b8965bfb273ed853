// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <memory>

#include "resources/MenuTemplate.h"

class QAction;
class QMenu;

// A menu built from its template: one QMenu whose entries are the template's items (pop-ups
// become sub-menus). Only toggle items (MenuFlag::kToggle or kChecked) are checkable, so only
// they show a check box.
std::unique_ptr<QMenu> LoadMenu(const MenuTemplate& menu);
// The menu template with that id (Templates.h), built; null when there is none.
std::unique_ptr<QMenu> LoadMenu(int menuId);

// The sub-menu at position (counting every entry, separators included), or null.
QMenu* GetSubMenu(QMenu* menu, int position);
// The command with that id, searched through every sub-menu; null when there is none.
QAction* FindMenuItem(QMenu* menu, int commandId);
int CommandIdOf(const QAction* action);
// Checks or unchecks an item; checking one makes it a toggle item if it was not. False when there
// is no such item.
bool CheckMenuItem(QMenu* menu, int commandId, bool checked);
bool CheckMenuItemByPosition(QMenu* menu, int position, bool checked);

// Shows the menu at a screen position until the user chooses or dismisses it; the chosen
// command's id, or 0.
int TrackPopupMenu(QMenu* menu, const QPoint& globalPosition);
