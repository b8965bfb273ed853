// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Clipboard;

// The rich-edit payload a chat program reads, with the picture's path put in unchanged.
QString QQClipboardPayload(const QString& picturePath);

// Puts the picture on the clipboard: the chat program's two rich-edit formats (UTF-8 with its
// terminating zero, and GBK with its terminating zero), the picture itself as image/gif and the
// file as text/uri-list. False when the clipboard took nothing.
bool CopyFileToQQClipboard(Clipboard& clipboard, const QString& picturePath);
