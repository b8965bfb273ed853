/*
 * Small helpers: playing a sound from the sound folder, building this program's version string,
 * putting a picture on the clipboard in the formats a chat program reads, and starting a usage
 * ping to the statistics server. The only shared state is the version string cached inside
 * GetFileVersionString, which SendUsagePing puts into its request.
 */
#include "app/SmallServices.h"

#include <QFile>
#include <QUrl>

#include "app/Folders.h"
#include "app/Settings.h"
#include "app/Version.h"
#include "platform/BackgroundGet.h"
#include "platform/Clipboard.h"
#include "platform/SoundPlayer.h"
#include "platform/TextCodec.h"

// The name is appended to the sound folder as given, so it may carry a subfolder.
bool PlaySoundFile(SoundPlayer& player, const QString& fileName) {
    return player.Play(GetSoundFolder() + fileName);
}

QString GetFileVersionString(const QString& modulePath) {
    if (!modulePath.isEmpty()) {
        return {};
    }
    // Built once, on the first call with an empty path, from the build-time version macros.
    static const QString kOwnVersion = QStringLiteral("%1.%2.%3.%4")
                                           .arg(ZEMRA_VERSION_MAJOR)
                                           .arg(ZEMRA_VERSION_MINOR)
                                           .arg(ZEMRA_VERSION_PATCH)
                                           .arg(ZEMRA_VERSION_TWEAK);
    return kOwnVersion;
}

QString QQClipboardPayload(const QString& picturePath) {
    return QStringLiteral(
               "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"1\" "
               "filepath=\"%1\" shortcut=\"\"></EditElement></QQRichEditFormat>")
        .arg(picturePath);
}

bool CopyFileToQQClipboard(Clipboard& clipboard, const QString& picturePath) {
    // Qt places a MIME type of this form under the registered clipboard format of that name.
    const auto windowsFormat = [](const char* name) {
        return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"")
            .arg(QLatin1String(name));
    };
    const QString payload = QQClipboardPayload(picturePath);
    QList<ClipboardFormat> formats;
    // toUtf8 adds no terminator, so the zero byte is appended; the second format carries the same
    // text in GBK.
    formats.append({windowsFormat("QQ_Unicode_RichEdit_Format"), payload.toUtf8() + '\0'});
    formats.append({windowsFormat("QQ_RichEdit_Format"), ToGbk(payload) + '\0'});

    QFile picture(picturePath);
    // An unreadable picture drops only the image/gif entry; the other formats still go to the
    // clipboard.
    if (picture.open(QIODevice::ReadOnly)) {
        formats.append({QStringLiteral("image/gif"), picture.readAll()});
    }
    formats.append(
        {QStringLiteral("text/uri-list"), QUrl::fromLocalFile(picturePath).toEncoded() + "\r\n"});
    return clipboard.SetFormats(formats);
}

bool SendUsagePing(const QString& tabName) {
    // Surrounding blanks are trimmed, so a server of only blanks counts as none.
    QString server = GetStatServer().trimmed();
    if (server.isEmpty()) {
        return false;
    }
    if (!server.contains(QStringLiteral("://"))) {
        server.prepend(QStringLiteral("http://"));
    }
    while (server.endsWith(QLatin1Char('/'))) {
        server.chop(1);
    }
    const QString url =
        server +
        QStringLiteral("/?type=pptab&tab=%1&v=%2&cmk=").arg(tabName, GetFileVersionString());
    // Returns whether the background request was started, not whether the server answered.
    return BackgroundGet(url, kBackgroundGetDefaultTimeoutMs);
}
