// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/UsagePing.h"

#include "base/FileVersion.h"
#include "base/Settings.h"
#include "platform/BackgroundGet.h"

bool SendUsagePing(const QString& tabName) {
    QString server = GetStatServer().trimmed();
    if (server.isEmpty()) {
        return false;
    }
    // Trailing slashes go, so "host/" and "host" both give "host/?type=pptab&...". The cmk
    // parameter is sent empty.
    while (server.endsWith(QLatin1Char('/'))) {
        server.chop(1);
    }
    const QString url =
        server +
        QStringLiteral("/?type=pptab&tab=%1&v=%2&cmk=").arg(tabName, GetFileVersionString());
    return BackgroundGet(url, kBackgroundGetDefaultTimeoutMs);
}
