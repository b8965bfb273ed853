// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// Puts every format into one QMimeData so they replace the clipboard contents together; false with
// no clipboard or an empty list, leaving the clipboard as it was.
bool DesktopClipboard::SetFormats(const QList<ClipboardFormat>& formats) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || formats.isEmpty()) {
        return false;
    }
    auto* mime = new QMimeData;
    for (const ClipboardFormat& format : formats) {
        mime->setData(format.mimeType, format.data);
    }
    clipboard->setMimeData(mime);  // the clipboard owns it
    return true;
}
