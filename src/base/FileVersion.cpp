// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FileVersion.h"

#include "base/Version.h"

QString GetFileVersionString(const QString& modulePath) {
    if (!modulePath.isEmpty()) {
        return {};
    }
    static const QString kOwnVersion = QStringLiteral("%1.%2.%3.%4")
                                           .arg(ZEMRA_VERSION_MAJOR)
                                           .arg(ZEMRA_VERSION_MINOR)
                                           .arg(ZEMRA_VERSION_PATCH)
                                           .arg(ZEMRA_VERSION_TWEAK);
    return kOwnVersion;
}
