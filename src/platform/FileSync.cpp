// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileSync.h"

#include <QFileDevice>

#include <unistd.h>

// flush moves Qt's buffer into the descriptor and fsync then waits on the system's buffers. A
// handle below zero counts as failure.
bool SyncToDisk(QFileDevice& file) {
    if (!file.isOpen() || !file.flush()) {
        return false;
    }
    const int descriptor = file.handle();
    return descriptor >= 0 && ::fsync(descriptor) == 0;
}
