// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdlib>

#include "AppIcon.h"

// appicon OUT_FOLDER APP_ID: draws the program's icon at the desktop's usual sizes into
// OUT_FOLDER/hicolor/<size>x<size>/apps/APP_ID.png.
int main(int argc, char* argv[]) {
    // The last argument 0 keeps any QT_QPA_PLATFORM the caller has already set. Otherwise the
    // offscreen platform lets the tool run without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: appicon OUT_FOLDER APP_ID\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString appId = QString::fromLocal8Bit(argv[2]);
    // Each size gets its own folder. For example, size 48 writes
    // OUT_FOLDER/hicolor/48x48/apps/APP_ID.png.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(out).arg(size);
        const QString path = folder + QLatin1Char('/') + appId + QStringLiteral(".png");
        // The first failed folder or file ends the run with exit code 1. Sizes written before it
        // stay on disk.
        if (!QDir().mkpath(folder) || !DrawAppIcon(size).save(path, "PNG")) {
            err << "appicon: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
