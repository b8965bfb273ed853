// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QWidget;
class UpdaterModule;
class UpdaterWindowLink;
struct Services;

// The main window's side of updating: asks the updater module once whether a newer version
// exists and, when the module reports one (ZMR_WM_UPDATE_CHECKED at the window), offers it and
// opens the download window. Without a module, or one without Check, nothing happens at all.
class UpdateCheck {
  public:
    UpdateCheck(Services& services, QWidget& window, std::shared_ptr<const UpdaterModule> module);
    // From here on nothing the module posts reaches the window.
    ~UpdateCheck();

    // Check(1, window) with the program's version and its settings file.
    void Start(const QString& programVersion, const QString& configPath);
    // The module's result: State, then the prompt (modal), then the download window.
    void OnUpdateChecked();

  private:
    Services& services_;
    QWidget& window_;
    std::shared_ptr<const UpdaterModule> module_;
    std::unique_ptr<UpdaterWindowLink> link_;
    bool prompting_ = false;
};

// Starts the check of the running program for window: the module beside the program, its
// version and config.ini. Null when there is no module to ask.
std::unique_ptr<UpdateCheck> StartUpdateCheck(Services& services, QWidget& window);
