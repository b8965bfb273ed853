// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/SceneUrl.h"

#include <QUrl>

namespace {

constexpr int kMaxNameBytes = 255;

bool HasPictureExtension(const QString& name) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) {
        return false;
    }
    const QString extension = name.mid(dot + 1).toLower();
    for (const char* allowed : {"png", "gif", "jpg", "jpeg", "bmp"}) {
        if (extension == QLatin1String(allowed)) {
            return true;
        }
    }
    return false;
}

bool IsPlainName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) ||
        name.toUtf8().size() > kMaxNameBytes) {
        return false;
    }
    for (const QChar c : name) {
        // Separators of every system, characters some file systems refuse, and controls.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c) ||
            c.category() == QChar::Other_Format) {
            return false;
        }
    }
    // Windows drops trailing dots and spaces, which could make two names one.
    return !name.endsWith(QLatin1Char(' ')) && !name.endsWith(QLatin1Char('.'));
}

}  // namespace

std::optional<SceneUrl> CheckSceneUrl(const QString& address) {
    QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        return std::nullopt;
    }
    url.setFragment(QString());
    // The encoded path keeps an encoded "/" apart from a real one; the name is decoded once.
    const QString path = url.path(QUrl::FullyEncoded);
    const QString encodedName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QByteArray bytes = QByteArray::fromPercentEncoding(encodedName.toUtf8());
    const QString name = QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 do not make a name that round-trips.
    if (name.toUtf8() != bytes || !IsPlainName(name) || !HasPictureExtension(name)) {
        return std::nullopt;
    }
    return SceneUrl{url.toString(QUrl::FullyEncoded), name};
}
