// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "SkinPackCommands.h"

namespace {

// Qt's own start-up chatter (a missing runtime folder and the like) is no business of a skin's
// author; real warnings still get through.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(u"QStandardPaths:"_qs)) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(&QuietMessages);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // Fonts, cursors and painting need a GUI application, but never a screen.
    std::unique_ptr<QCoreApplication> app;
    if (SkinPackNeedsGui(arguments)) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunSkinPack(arguments, out, err);
}
