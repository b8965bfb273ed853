/*
 * Clicks a skinned panel's shutter button for PressShutterKey when the panel has no Shoot(),
 * reporting whether a visible, enabled button was there.
 */
#include "ui/main/ShutterKey.h"

#include <QAbstractButton>

#include "ui/controls/SkinDialog.h"

bool ClickShutterButton(QWidget* bar) {
    constexpr int kShutterButtonId = 1025;
    auto* dialog = qobject_cast<SkinDialog*>(bar);
    auto* shutter =
        dialog != nullptr ? dialog->control<QAbstractButton>(kShutterButtonId) : nullptr;
    if (shutter == nullptr || !shutter->isVisible() || !shutter->isEnabled()) {
        return false;
    }
    shutter->click();
    return true;
}
