// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BuiltSkin.h"

#include "skin/SkinManager.h"

// The path is the ZEMRA_BIN_DIR environment variable followed by the skin's relative path, so when
// the variable is unset the result begins with "/Data".
QString BuiltSkinPath() {
    return qEnvironmentVariable("ZEMRA_BIN_DIR") + QStringLiteral("/Data/Skin/default.src");
}

::testing::AssertionResult LoadBuiltSkin() {
    const QString path = BuiltSkinPath();
    // On failure the manager's LastError text follows the path in the assertion message.
    if (!SkinManager::Instance().Load(path)) {
        return ::testing::AssertionFailure()
               << path.toStdString() << ": " << SkinManager::Instance().LastError().toStdString();
    }
    return ::testing::AssertionSuccess();
}
