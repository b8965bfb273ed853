// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ChatClipboard.h"

#include <QFile>
#include <QUrl>

#include "platform/Clipboard.h"
#include "platform/TextCodec.h"

QString QQClipboardPayload(const QString& picturePath) {
    return QStringLiteral(
               "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"1\" "
               "filepath=\"%1\" shortcut=\"\"></EditElement></QQRichEditFormat>")
        .arg(picturePath);
}

// All formats go to the clipboard in one SetFormats call, in this order: two rich-edit texts, the
// picture bytes when readable, then the file's URI.
bool CopyFileToQQClipboard(Clipboard& clipboard, const QString& picturePath) {
    // Qt places a MIME type of this form under the registered clipboard format of that name.
    const auto windowsFormat = [](const char* name) {
        return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"")
            .arg(QLatin1String(name));
    };
    const QString payload = QQClipboardPayload(picturePath);
    QList<ClipboardFormat> formats;
    // toUtf8 and ToGbk add no terminator, so a zero byte is appended to each.
    formats.append({windowsFormat("QQ_Unicode_RichEdit_Format"), payload.toUtf8() + '\0'});
    formats.append({windowsFormat("QQ_RichEdit_Format"), ToGbk(payload) + '\0'});

    QFile picture(picturePath);
    // If the file cannot be opened, only image/gif is left out; the bytes are labelled image/gif
    // whatever the picture's format.
    if (picture.open(QIODevice::ReadOnly)) {
        formats.append({QStringLiteral("image/gif"), picture.readAll()});
    }
    formats.append(
        {QStringLiteral("text/uri-list"), QUrl::fromLocalFile(picturePath).toEncoded() + "\r\n"});
    return clipboard.SetFormats(formats);
}
