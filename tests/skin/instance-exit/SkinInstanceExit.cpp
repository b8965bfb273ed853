// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the skin named on the command line into the process-wide manager inside an application
// object, lets the application object go, and tells through its exit code whether the manager's
// records went with it: 0 released, 1 still held, 2 the skin did not load.
#include <QGuiApplication>
#include <QString>

#include "skin/SkinManager.h"

int main(int argc, char* argv[]) {
    {
        QGuiApplication app(argc, argv);
        const QStringList args = QGuiApplication::arguments();
        if (args.size() < 2 || !SkinManager::Instance().Load(args[1]) ||
            SkinManager::Instance().Records().empty()) {
            return 2;
        }
    }
    return SkinManager::Instance().Records().empty() ? 0 : 1;
}
