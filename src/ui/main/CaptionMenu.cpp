// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/CaptionMenu.h"

#include <QAction>
#include <QMenu>

#include "resources/Menus.h"
#include "resources/TemplateMainWindow.h"
#include "ui/controls/SkinDialog.h"

int RunCaptionMenu(SkinDialog& window, const QPoint& globalPos) {
    using namespace MainWindowIds;
    // The menu is owned here and freed on return. Its first submenu is the popup; without one
    // nothing is shown and 0 is returned.
    std::unique_ptr<QMenu> menu = LoadMenu(kCaptionMenuId);
    QMenu* popup = GetSubMenu(menu.get(), 0);
    if (popup == nullptr) {
        return 0;
    }
    // Restore is offered only while maximised, and Maximise only while not.
    const bool maximised = window.isMaximized();
    FindMenuItem(popup, kRestoreCommand)->setEnabled(maximised);
    FindMenuItem(popup, kMaximiseCommand)->setEnabled(!maximised);
    // Ids with no case here, such as the About entry, fall to default and are only returned.
    const int command = TrackPopupMenu(popup, globalPos);
    switch (command) {
        case kRestoreCommand:
            window.Restore();
            break;
        case kMinimiseCommand:
            window.showMinimized();
            break;
        case kMaximiseCommand:
            window.Maximise();
            break;
        case kCloseCommand:
            window.close();
            break;
        default:
            break;
    }
    return command;
}
