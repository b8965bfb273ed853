// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/Menus.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include "resources/Templates.h"

namespace {

// Recurses into each pop-up. The separator flag is checked first, so a separator's text, id and
// pop-up are ignored; for a pop-up only kGrayed is read, and its id is not stored.
void AddItems(QMenu* menu, std::span<const MenuItemTemplate> items) {
    for (const MenuItemTemplate& item : items) {
        if (item.flags & MenuFlag::kSeparator) {
            menu->addSeparator();
            continue;
        }
        if (!item.popup.empty()) {
            QMenu* popup = menu->addMenu(item.text.toString());
            popup->menuAction()->setEnabled(!(item.flags & MenuFlag::kGrayed));
            AddItems(popup, item.popup);
            continue;
        }
        QAction* action = menu->addAction(item.text.toString());
        // The command id is kept in the action's data, where CommandIdOf reads it back.
        action->setData(item.id);
        // kChecked alone also makes the item checkable, so it can show as checked without kToggle.
        action->setCheckable(item.flags & (MenuFlag::kToggle | MenuFlag::kChecked));
        action->setChecked(item.flags & MenuFlag::kChecked);
        action->setEnabled(!(item.flags & MenuFlag::kGrayed));
    }
}

// position counts every entry, separators and sub-menus included; a null menu or a position out of
// range gives null.
QAction* ActionAt(QMenu* menu, int position) {
    if (menu == nullptr) {
        return nullptr;
    }
    const QList<QAction*> actions = menu->actions();
    if (position < 0 || position >= actions.size()) {
        return nullptr;
    }
    return actions[position];
}

void SetChecked(QAction* action, bool checked) {
    if (checked) {
        // Qt checks only checkable actions, so checking one makes it checkable first; unchecking
        // leaves it as it is.
        action->setCheckable(true);
    }
    action->setChecked(checked);
}

}  // namespace

std::unique_ptr<QMenu> LoadMenu(const MenuTemplate& menu) {
    auto result = std::make_unique<QMenu>();
    AddItems(result.get(), menu.items);
    return result;
}

// The menu has no parent, so the caller owns it through the returned pointer.
std::unique_ptr<QMenu> LoadMenu(int menuId) {
    const MenuTemplate* menu = FindMenuTemplate(menuId);
    return menu ? LoadMenu(*menu) : nullptr;
}

QMenu* GetSubMenu(QMenu* menu, int position) {
    QAction* action = ActionAt(menu, position);
    return action ? action->menu() : nullptr;
}

int CommandIdOf(const QAction* action) {
    // Sub-menu entries and separators report 0, the same value as a null action.
    if (action == nullptr || action->menu() != nullptr || action->isSeparator()) {
        return 0;
    }
    return action->data().toInt();
}

QAction* FindMenuItem(QMenu* menu, int commandId) {
    if (menu == nullptr) {
        return nullptr;
    }
    // Depth-first in entry order: a match inside an earlier sub-menu wins over a later entry with
    // the same id.
    for (QAction* action : menu->actions()) {
        if (QMenu* popup = action->menu()) {
            if (QAction* found = FindMenuItem(popup, commandId)) {
                return found;
            }
        } else if (!action->isSeparator() && CommandIdOf(action) == commandId) {
            return action;
        }
    }
    return nullptr;
}

bool CheckMenuItem(QMenu* menu, int commandId, bool checked) {
    QAction* action = FindMenuItem(menu, commandId);
    if (action == nullptr) {
        return false;
    }
    SetChecked(action, checked);
    return true;
}

bool CheckMenuItemByPosition(QMenu* menu, int position, bool checked) {
    QAction* action = ActionAt(menu, position);
    // Only plain command entries can be checked by position; separators and sub-menu entries give
    // false.
    if (action == nullptr || action->isSeparator() || action->menu() != nullptr) {
        return false;
    }
    SetChecked(action, checked);
    return true;
}

int TrackPopupMenu(QMenu* menu, const QPoint& globalPosition) {
    if (menu == nullptr) {
        return 0;
    }
    // exec returns null when the menu is dismissed, which CommandIdOf turns into 0.
    return CommandIdOf(menu->exec(globalPosition));
}
