// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Shell.h"

// Shell that opens items and starts programs through Qt.
class DesktopShell : public Shell {
  public:
    bool Open(const QString& pathOrUrl) override;
    bool Start(const QString& program, const QStringList& arguments) override;
};
