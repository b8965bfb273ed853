// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Clipboard.h"

// Clipboard backed by the Qt application clipboard.
class DesktopClipboard : public Clipboard {
  public:
    bool SetFormats(const QList<ClipboardFormat>& formats) override;
};
