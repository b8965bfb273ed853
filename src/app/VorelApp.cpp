// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VorelApp.h"

#include <QApplication>
#include <QLocale>

#include <clocale>

#include "base/Folders.h"
#include "base/Settings.h"
#include "platform/TerminationSignals.h"
#include "skin/SkinManager.h"
#include "ui/main/VorelDlg.h"

CVorelApp::CVorelApp(Services services) : services_(std::move(services)) {}

CVorelApp::~CVorelApp() = default;

int CVorelApp::Run() {
    // Chinese texts and number formats, whatever the desktop's own locale.
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    // Without its skin the program cannot draw a single window. The settings were never read,
    // so they are not written back either: the user's config.ini stays as it is.
    if (!SkinManager::Instance().Load(GetSharedDataFolder() + QStringLiteral("Skin/default.src"))) {
        services_.dialogs->MessageBox(nullptr,
                                      QStringLiteral("加载皮肤失败，请重新安装程序以解决此问题！"),
                                      QStringLiteral("Zemra影像"), MB_ICONERROR);
        return 1;
    }

    LoadSettings();

    int exitCode = 0;
    {
        CVorelDlg window(services_);
        // A termination signal during the start-up (a box may have been up) ends the program
        // here, as if the window had been closed at once.
        if (!window.IsSecondInstance() && !TerminationRequested()) {
            QObject::connect(&window, &QDialog::finished, qApp, &QCoreApplication::quit);
            window.show();
            exitCode = QApplication::exec();
        }
    }

    SaveSettings();
    SkinManager::Instance().Clear();
    return exitCode;
}
