// SPDX-License-Identifier: GPL-3.0-or-later
// controls-preview: shows one of every skinned control of a skin.
//   controls-preview [--skin <folder or package>] [--screenshot <file.png>]
// Without --skin it loads the program's own skin (Data/Skin/default.src beside it). With
// --screenshot it saves the window as it shows and exits.

#include <QApplication>
#include <QCommandLineParser>
#include <QTest>

#include <cstdio>

#include "ControlsPreview.h"
#include "base/Folders.h"
#include "skin/SkinManager.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption skin(QStringLiteral("skin"),
                                  QStringLiteral("Skin folder or package to show."),
                                  QStringLiteral("path"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save the window to a PNG file and exit."),
                                        QStringLiteral("file"));
    options.addOption(skin);
    options.addOption(screenshot);
    options.process(app);

    const QString skinPath = options.isSet(skin)
                                 ? options.value(skin)
                                 : GetSharedDataFolder() + QStringLiteral("Skin/default.src");
    if (!SkinManager::Instance().Load(skinPath)) {
        std::fprintf(stderr, "controls-preview: cannot load the skin %s: %s\n",
                     qPrintable(skinPath), qPrintable(SkinManager::Instance().LastError()));
        return 1;
    }

    ControlsPreview preview;
    if (!preview.IsComplete()) {
        std::fprintf(stderr, "controls-preview: the skin lacks some of the styles shown\n");
    }
    preview.show();
    if (!options.isSet(screenshot)) {
        return app.exec();
    }
    if (!QTest::qWaitForWindowExposed(&preview)) {
        std::fprintf(stderr, "controls-preview: the window never showed\n");
        return 1;
    }
    preview.ShowStates();
    if (!preview.Screenshot().save(options.value(screenshot))) {
        std::fprintf(stderr, "controls-preview: cannot write %s\n",
                     qPrintable(options.value(screenshot)));
        return 1;
    }
    return 0;
}
