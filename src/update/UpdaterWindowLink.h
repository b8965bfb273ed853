// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

#include "modules/updater/zmrppup.h"

// The "window" handed to the updater module: a ZmrWindow whose post delivers
// ZMR_WM_UPDATE_CHECKED to the target's thread as a MessageEvent, and only while this owner
// lives. The program and the module each hold a share of it (the module gives its share back
// through release), so it stays valid for as long as either may use it.
class UpdaterWindowLink {
  public:
    UpdaterWindowLink(QObject* target, const QString& programVersion, const QString& configPath);
    // Nothing reaches the target after this returns (a post under way is waited for).
    ~UpdaterWindowLink();
    UpdaterWindowLink(const UpdaterWindowLink&) = delete;
    UpdaterWindowLink& operator=(const UpdaterWindowLink&) = delete;

    // The struct for one call of Check; takes the module's share, which it gives back through
    // release.
    const ZmrWindow& ForModule();

  private:
    struct Shared;
    static int Post(void* context, std::uint32_t message, std::uintptr_t wParam,
                    std::intptr_t lParam);
    static void Release(void* context);

    Shared* shared_;
};
