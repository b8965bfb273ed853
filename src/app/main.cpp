// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/VorelApp.h"
#include "base/InstallPaths.h"
#include "platform/ShownWindowReport.h"
#include "platform/TerminationSignals.h"

// Sets the application's identity, installs signal and shown-window handling before anything else
// runs, then hands the whole life of the program to CVorelApp::Run, whose result is the exit code.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zemrapaizhao"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zemra拍照"));
    // Ties the windows to the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZEMRA_APP_ID));
    // Installed before Run so a signal during start-up is seen by TerminationRequested there.
    QuitOnTerminationSignals();
    ReportShownWindows();
    CVorelApp app(CreateDesktopServices());
    return app.Run();
}
