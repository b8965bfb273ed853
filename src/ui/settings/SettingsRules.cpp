// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings/SettingsRules.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

int CameraEntryFor(const QStringList& deviceIds, const QString& configured) {
    // With no cameras this returns -1; otherwise an id that matches nothing, ignoring case,
    // selects entry 0. For ids {"A", "b"}, "B" gives 1 and "c" gives 0.
    if (deviceIds.isEmpty()) {
        return -1;
    }
    for (qsizetype i = 0; i < deviceIds.size(); ++i) {
        if (deviceIds[i].compare(configured, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return 0;
}

int ThreeWayChoice(int stored) {
    // 0 and 1 pass through; any other value, such as -1 or 5, becomes 2.
    return stored == 0 || stored == 1 ? stored : 2;
}

QString WithTrailingSeparator(const QString& folder) {
    QString kept = folder;
    // Repeated trailing slashes collapse to one: "/a//" becomes "/a/", "/" stays "/", and an empty
    // string becomes "/".
    while (kept.size() > 1 && kept.endsWith(QLatin1Char('/'))) {
        kept.chop(1);
    }
    return kept.endsWith(QLatin1Char('/')) ? kept : kept + QLatin1Char('/');
}

bool IsUsableFolder(const QString& folder) {
    if (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) {
        return false;
    }
    // Permissions alone do not tell (read-only mounts, access lists): try it.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zemra-probe-XXXXXX")));
    return probe.open();
}

int WatermarkKindFor(int chosen, const QString& customPath) {
    if (chosen == 0 || chosen == 1) {
        return chosen;
    }
    // Choices 0 and 1 pass through; any other choice is 2 only when the path is an existing file,
    // otherwise 1.
    return QFileInfo(customPath).isFile() ? 2 : 1;
}
