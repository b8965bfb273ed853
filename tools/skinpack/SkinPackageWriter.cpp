// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinPackageWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include "skin/SkinChecksum.h"
#include "skin/SkinEntry.h"
#include "skin/SkinPackageListing.h"

namespace {

// Each file entry gets kArchiveAttribute, plus kReadOnlyAttribute when the current user cannot
// write the file. Folder entries get only SkinEntry::kFolderAttribute (see CollectLevel).
constexpr uint32_t kArchiveAttribute = 0x20;
constexpr uint32_t kReadOnlyAttribute = 0x01;

// When file is empty, the message starts directly with the quoted name. BuildSkinPackage passes an
// empty file because its items need not come from disk.
QString NameTooLong(const QString& file, const QString& name) {
    return (file.isEmpty() ? QString() : file + u": "_qs) +
           QStringLiteral(
               "the entry name \"%1\" is %2 characters long; a package holds names of at most %3 "
               "characters")
               .arg(name)
               .arg(name.size())
               .arg(kLongestEntryName);
}

// Writes v least significant byte first on any host, so 0x01020304 appends the bytes 04 03 02 01.
void AppendLe32(QByteArray& out, uint32_t v) {
    const char bytes[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF),
                           char(v >> 24 & 0xFF)};
    out.append(bytes, 4);
}

// Walks the tree depth first. Each entry at this level is appended in sorted order, and a folder's
// whole contents follow it before its next sibling, so every folder precedes its entries. prefix
// is the enclosing folder's "\"-terminated name, empty at the top. The walk stops at the first
// error and leaves items partly filled.
bool CollectLevel(const QString& folder, const QString& prefix, const QString& exclude,
                  QList<PackItem>* items, QString* error) {
    // NoSort because the sort below fixes the order. System adds entries that AllEntries alone
    // skips; the isFile test drops those that are not plain files.
    QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
    // Names are compared without case first, and ties are broken by exact comparison, so the order
    // never depends on the file system: "a.png", "B.png", "b.png", "c".
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int folded = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.fileName() < b.fileName();
    });
    for (const QFileInfo& info : entries) {
        // A dot name is skipped with everything under it. exclude is compared as an absolute path,
        // so a package written inside the skin folder is not packed into itself.
        if (info.fileName().startsWith(QLatin1Char('.')) ||
            (!exclude.isEmpty() && info.absoluteFilePath() == exclude)) {
            continue;
        }
        const QString name = prefix + info.fileName() + (info.isDir() ? u"\\"_qs : QString());
        // The length test covers the full prefixed name, so a deep path can fail even when each
        // part is short.
        if (name.size() > kLongestEntryName) {
            *error = NameTooLong(info.filePath(), name);
            return false;
        }
        PackItem item;
        item.name = name;
        if (info.isDir()) {
            item.attributes = SkinEntry::kFolderAttribute;
            items->append(item);
            // name already ends with "\", so it serves directly as the prefix for the next level.
            if (!CollectLevel(info.absoluteFilePath(), name, exclude, items, error)) {
                return false;
            }
            continue;
        }
        if (!info.isFile()) {
            continue;  // sockets, devices and broken links are no part of a skin
        }
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(info.filePath(), file.errorString());
            return false;
        }
        // The whole file is read into memory, because the package is also assembled in memory
        // before anything is written.
        item.data = file.readAll();
        item.attributes = kArchiveAttribute | (info.isWritable() ? 0 : kReadOnlyAttribute);
        items->append(item);
    }
    return true;
}

}  // namespace

// Resolving exclude to an absolute path lets it match absoluteFilePath in CollectLevel even when
// outPath was given relative or spelled differently.
bool CollectSkinFolder(const QString& folder, const QString& exclude, QList<PackItem>* items,
                       QString* error) {
    const QFileInfo info(folder);
    if (!info.isDir()) {
        *error = QStringLiteral("%1 is not a folder").arg(folder);
        return false;
    }
    items->clear();
    const QString excluded = exclude.isEmpty() ? QString() : QFileInfo(exclude).absoluteFilePath();
    return CollectLevel(info.absoluteFilePath(), QString(), excluded, items, error);
}

// Output is the header words (magic, version, 0, total length, body checksum) followed by the
// body. Each item in the body is: head length, attributes, data size, the name in UTF-16LE, then
// its data. Names are checked again because callers may pass items not built by CollectSkinFolder.
bool BuildSkinPackage(const QList<PackItem>& items, QByteArray* package, QString* error) {
    QByteArray body;
    for (const PackItem& item : items) {
        if (item.name.size() > kLongestEntryName) {
            *error = NameTooLong(QString(), item.name);
            return false;
        }
        QByteArray name;
        // Each UTF-16 unit is written low byte first, so "a\" becomes 61 00 5C 00. Adding the 00
        // 00 terminator, a name of n units takes 2n+2 bytes.
        for (QChar c : item.name) {
            name.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        }
        name.append('\0').append('\0');
        const bool folder = (item.attributes & SkinEntry::kFolderAttribute) != 0;
        // The head length counts the fixed head plus the terminated name; for "a\" it is kHeadSize
        // + 6.
        AppendLe32(body, uint32_t(SkinPackageListing::kHeadSize + name.size()));
        AppendLe32(body, item.attributes);
        // A folder records size 0 and contributes no data, even if item.data is not empty.
        AppendLe32(body, folder ? 0 : uint32_t(item.data.size()));
        body += name;
        if (!folder) {
            body += item.data;
        }
        // Checked after every item, so the total length written below always fits in 32 bits.
        if (qint64(body.size()) + SkinPackageHeader::kSize > qint64(UINT32_MAX)) {
            *error = QStringLiteral("the skin is larger than a package can hold (4 GiB)");
            return false;
        }
    }
    QByteArray out;
    out.reserve(SkinPackageHeader::kSize + body.size());
    AppendLe32(out, SkinPackageHeader::kMagic);
    AppendLe32(out, SkinPackageHeader::kVersion);
    AppendLe32(out, 0);
    AppendLe32(out, uint32_t(SkinPackageHeader::kSize + body.size()));
    // The checksum covers only the body; the header, including this word, is outside it.
    AppendLe32(
        out, SkinChecksum(reinterpret_cast<const uint8_t*>(body.constData()), size_t(body.size())));
    out += body;
    *package = std::move(out);
    return true;
}

// Passing outPath as the exclusion keeps an earlier package inside the folder out of the new one.
// The parent folder of outPath is created when missing.
bool WriteSkinPackage(const QString& folder, const QString& outPath, QString* error) {
    QList<PackItem> items;
    if (!CollectSkinFolder(folder, outPath, &items, error)) {
        return false;
    }
    QByteArray package;
    if (!BuildSkinPackage(items, &package, error)) {
        return false;
    }
    const QFileInfo outInfo(outPath);
    if (!QDir().mkpath(outInfo.absolutePath())) {
        *error = QStringLiteral("cannot make the folder %1").arg(outInfo.absolutePath());
        return false;
    }
    QSaveFile file(outPath);
    // A short write counts as failure. Only commit replaces outPath.
    if (!file.open(QIODevice::WriteOnly) || file.write(package) != package.size() ||
        !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(outPath, file.errorString());
        return false;
    }
    return true;
}
