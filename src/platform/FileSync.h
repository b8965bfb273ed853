// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFileDevice;

// Flushes the file's buffers and asks the system to put its bytes on disk, so that a rename
// after it never leaves a name pointing at a file still half in memory. False on failure.
bool SyncToDisk(QFileDevice& file);
