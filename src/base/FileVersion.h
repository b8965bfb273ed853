// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// "major.minor.patch.tweak" of a module. An empty path means this program (cached after the
// first call); other files carry no version here, which gives an empty string.
QString GetFileVersionString(const QString& modulePath = QString());
