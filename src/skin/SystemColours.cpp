// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SystemColours.h"

#include <QGuiApplication>
#include <QPalette>

const SystemColours& SystemColours::Get() {
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe. Later palette changes are not seen.
    static const SystemColours colours = [] {
        SystemColours c{MakeSkinColour(0, 0, 0), MakeSkinColour(0x6D, 0x6D, 0x6D),
                        MakeSkinColour(0xF0, 0xF0, 0xF0)};
        // Without a GUI application (none at all, or only a core application), the fixed fallback
        // values set above stay in use.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
            const QPalette palette = QGuiApplication::palette();
            c.buttonText = FromQColor(palette.color(QPalette::Active, QPalette::ButtonText));
            c.greyText = FromQColor(palette.color(QPalette::Disabled, QPalette::ButtonText));
            c.buttonFace = FromQColor(palette.color(QPalette::Active, QPalette::Button));
        }
        return c;
    }();
    return colours;
}
