// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One representation placed on the clipboard: a MIME type and its bytes.
struct ClipboardFormat {
    QString mimeType;
    QByteArray data;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;

    // Replaces the clipboard's content with these representations of one item.
    virtual bool SetFormats(const QList<ClipboardFormat>& formats) = 0;
};
