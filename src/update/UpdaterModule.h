// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "modules/updater/zmrppup.h"

// The updater module as the program sees it: its five exports, resolved by name after loading.
// An export the module lacks stays null and its call does nothing.
class UpdaterModule {
  public:
    struct Exports {
        ZmrCheckFn check = nullptr;
        ZmrUpdateFn update = nullptr;
        ZmrStateFn state = nullptr;
        ZmrDownloadFn download = nullptr;
        ZmrStopDownloadFn stopDownload = nullptr;
    };

    // The module's file name on this platform.
    static const QString kFileName;

    explicit UpdaterModule(const Exports& exports) : exports_(exports) {}

    // The module beside the program (in programFolder) first, then in the installed module
    // folder, else from the system's library
    // search places; null when it cannot be loaded. It stays loaded for the rest of the process:
    // its threads may outlive every window.
    static std::shared_ptr<const UpdaterModule> Load(const QString& programFolder);

    bool HasCheck() const { return exports_.check != nullptr; }
    bool HasState() const { return exports_.state != nullptr; }
    bool HasDownload() const { return exports_.download != nullptr; }

    // True when the module started a check (the program goes by the message alone).
    bool Check(const ZmrWindow& window) const;
    // Fills info (its size field set here); false when there is no State export.
    bool State(ZmrUpdateInfo& info) const;
    // The download thread's handle, or null.
    ZmrThread* Download(const QString& url, const QString& setupPath,
                        const ZmrDownloadCallback& callback) const;
    // True when a download was running.
    bool StopDownload() const;

  private:
    Exports exports_;
};
