// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateProgressTexts.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

}  // namespace

UpdateProgressTexts FormatUpdateProgress(quint32 received, qint32 total) {
    const double receivedMB = double(received) / kBytesPerMegabyte;
    // A total of 0 or less means unknown: the megabytes text omits a total and the per cent slot
    // gets a text without a number.
    if (total <= 0) {
        return {QString::asprintf("已经下载 %.2f MB。", receivedMB), QStringLiteral("已下载")};
    }
    const double totalMB = double(total) / kBytesPerMegabyte;
    // The per cent is truncated and capped at 100, e.g. 1,572,864 of 2,097,152 bytes gives 1.5 /
    // 2.0 MB, so 75.
    const int percent = std::min(100, int(receivedMB / totalMB * 100.0));
    return {QString::asprintf("已经下载 %.2f MB，总共 %.2f MB。", receivedMB, totalMB),
            QString::asprintf("已下载 %d%%", percent)};
}

QString SetupFilePath(const QString& tempFolder, const QString& downloadUrl) {
    static const QRegularExpression kExtension(QStringLiteral("\\.([A-Za-z0-9]{1,16})$"));
    const QString name = QUrl(downloadUrl).fileName();
    const QRegularExpressionMatch match = kExtension.match(name);
    // Only a final extension of 1 to 16 letters or digits is kept, e.g. a name ending in .tar.gz
    // keeps .gz; otherwise the path has no extension.
    const QString extension = match.hasMatch() ? QLatin1Char('.') + match.captured(1) : QString();
    return tempFolder + QStringLiteral("varizure_vezed") + extension;
}
