#pragma once

#include "platform/Clipboard.h"

class DesktopClipboard : public Clipboard {
  public:
    bool SetFormats(const QList<ClipboardFormat>& formats) override;
};
