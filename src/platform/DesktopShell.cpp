// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopShell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

// A string containing "://" is taken as a URL as it stands. Anything else is taken as a local
// path, so "/tmp/x" becomes a file URL.
bool DesktopShell::Open(const QString& pathOrUrl) {
    const QUrl url = pathOrUrl.contains(QStringLiteral("://")) ? QUrl(pathOrUrl)
                                                               : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

// Starts the program without waiting for it, and returns false only if it could not be started.
bool DesktopShell::Start(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}
