// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

#include "ArtSet.h"

namespace {

void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug and info messages, and any message beginning with "QStandardPaths:", are dropped.
    // Warnings and worse messages go to stderr.
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(u"QStandardPaths:"_qs)) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

// skinart OUT_FOLDER: draws the default skin's pictures into OUT_FOLDER (as PNG files).
int main(int argc, char* argv[]) {
    qInstallMessageHandler(&QuietMessages);
    // The last argument 0 means a QT_QPA_PLATFORM value already set by the caller wins. The call
    // must come before QGuiApplication, which picks its platform plugin when it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: skinart OUT_FOLDER\n";
        // Exit code 2 means wrong usage, 1 means a write failed, and 0 means success.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    ArtSet art;
    DrawFrameArt(art);
    DrawButtonArt(art);
    DrawFieldArt(art);
    DrawPictureArt(art);
    // QMap iterates in sorted key order. The loop creates each file's folder before saving and
    // stops at the first failure, so the files written before it stay on disk.
    for (auto it = art.cbegin(); it != art.cend(); ++it) {
        const QString path = out.filePath(it.key());
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
            !it.value().convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
            err << "skinart: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
