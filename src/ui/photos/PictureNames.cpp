// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/photos/PictureNames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

constexpr QStringView kBrand = u"zemra";

bool IsScanSpace(QChar c) {
    // What the C library's scanning counts as white space.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

}  // namespace

QString PictureFileName(int number, QStringView extension) {
    return QStringLiteral("zemra   %1.%2").arg(number, 4, 10, QChar(u'0')).arg(extension);
}

// Only the brand prefix has to match exactly; the spaces are optional and the sign is allowed. So
// "zemra7.jpg" reads 7, and "zemra\t-3x" reads -3.
std::optional<int> ScanPictureNumber(QStringView fileName) {
    if (!fileName.startsWith(kBrand)) {
        return std::nullopt;
    }
    qsizetype i = kBrand.size();
    while (i < fileName.size() && IsScanSpace(fileName[i])) {
        ++i;
    }
    bool negative = false;
    if (i < fileName.size() && (fileName[i] == u'+' || fileName[i] == u'-')) {
        negative = fileName[i] == u'-';
        ++i;
    }
    // Remembers where the digits begin, so a name with a lone sign or no digit at all, such as
    // "zemra .jpg", yields nothing.
    const qsizetype digits = i;
    long long value = 0;
    // Because the value is clamped at every step, value * 10 stays near 21.5 billion at most and
    // cannot overflow long long. For example, "99999999999" reads as 2147483647.
    while (i < fileName.size() && fileName[i] >= u'0' && fileName[i] <= u'9') {
        // A number too long for an int is still a number; it is held at the limit.
        value = std::min<long long>(value * 10 + (fileName[i].unicode() - u'0'),
                                    std::numeric_limits<int>::max());
        ++i;
    }
    if (i == digits) {
        return std::nullopt;
    }
    // Negating the clamped value gives at least -2147483647, which still fits an int.
    return static_cast<int>(negative ? -value : value);
}

std::optional<int> NextFreePictureNumber(const QString& folder, QStringView extension, int from) {
    // Numbers below 1 are never proposed, and the check below leaves the loop at the largest int
    // before ++n could overflow.
    for (int n = std::max(from, 1); n > 0; ++n) {
        if (!QFileInfo::exists(folder + PictureFileName(n, extension))) {
            return n;
        }
        if (n == std::numeric_limits<int>::max()) {
            break;
        }
    }
    return std::nullopt;
}

QStringList ListPictureFiles(const QString& folder, QStringView extension) {
    if (folder.isEmpty()) {
        return {};
    }
    const QDir dir(folder);
    const QString suffix = u'.' + extension.toString();
    QStringList paths;
    for (const QFileInfo& file :
         dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        const QString name = file.fileName();
        // The suffix test ignores letter case, but ScanPictureNumber matches the brand word
        // case-sensitively.
        if (name.endsWith(suffix, Qt::CaseInsensitive) && ScanPictureNumber(name)) {
            paths << file.filePath();
        }
    }
    std::sort(paths.begin(), paths.end(), FileNameLess);
    return paths;
}

bool FileNameLess(const QString& a, const QString& b) {
    // Case is folded first, so "a.jpg" sorts before "B.jpg". "A.jpg" comes before "a.jpg" only
    // through the code-order tie-break.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    if (folded != 0) {
        return folded < 0;
    }
    return a < b;
}
