// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modules/updater/zmrppup.h"

// Receives the status of a download from the updater module's thread.
class DownloadCallback {
  public:
    virtual ~DownloadCallback() = default;
    // Runs on the module's download thread; returns 0.
    virtual int OnStatus(int progress, int progressMax, int statusCode) = 0;

    // The face the module calls through, valid while this object lives.
    ZmrDownloadCallback ForModule();
};
