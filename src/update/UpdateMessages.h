// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "update/DownloadCallback.h"

// The download window's own messages, one per download status it knows.
enum UpdateMessage : int {
    WM_UPDATE_CONNECTING = 2025,
    WM_UPDATE_STARTED = 2026,
    WM_UPDATE_PROGRESS = 2027,  // wParam: bytes received (unsigned 32-bit); lParam: bytes in all
    WM_UPDATE_FINISHED = 2028,
    WM_UPDATE_NO_NETWORK = 2029,
    WM_UPDATE_FAILED = 2030,
};

// The message a download status becomes; 0 for a status the window ignores.
int UpdateMessageForStatus(int statusCode);

// Turns each status into the window's message, posted to it.
class PostingDownloadCallback : public DownloadCallback {
  public:
    explicit PostingDownloadCallback(QObject* window) : window_(window) {}
    int OnStatus(int progress, int progressMax, int statusCode) override;

  private:
    QObject* window_;
};
