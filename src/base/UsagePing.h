// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Tells the statistics server which tab is in use, in the background; nothing leaves the machine
// when no server is configured. False when no request was started.
bool SendUsagePing(const QString& tabName);
