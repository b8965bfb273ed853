// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QObject;

// Keeps one main window per user: the first start listens, a later start wakes it and leaves.
class SingleInstance {
  public:
    virtual ~SingleInstance() = default;

    // True when this process is the first one: from now on every later start posts
    // WM_ACTIVATE_INSTANCE to wakeReceiver. False when another instance runs; it has been sent
    // the wake-up and this process should leave.
    virtual bool Claim(QObject* wakeReceiver) = 0;
};
