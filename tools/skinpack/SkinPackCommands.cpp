// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinPackCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "SkinPackageWriter.h"
#include "SkinPreview.h"
#include "skin/SkinManager.h"
#include "skin/SkinPackageListing.h"
#include "skin/StyleReader.h"

namespace {

// Exit codes: 0 for success, 1 when a command runs and fails, 2 for bad arguments.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Pads to eight lower-case hex digits, upper-cases them and restores the lower-case prefix, so
// 0xab becomes "0x000000AB".
QString Hex(uint32_t value) {
    return QStringLiteral("0x%1")
        .arg(value, 8, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QLatin1String("0X"), QLatin1String("0x"));
}

// Usage text goes to the error stream, and the exit code is 2.
int Usage(QTextStream& err) {
    err << "usage: skinpack pack FOLDER OUT.src\n"
           "       skinpack list FILE\n"
           "       skinpack verify PATH\n"
           "       skinpack preview PATH OUT.png\n";
    return kUsage;
}

// The package is written first; a missing config.xml only draws a warning after a successful write
// and leaves the exit code at 0.
int Pack(const QString& folder, const QString& out, QTextStream& stdOut, QTextStream& err) {
    QString error;
    if (!WriteSkinPackage(folder, out, &error)) {
        err << "skinpack pack: " << error << "\n";
        return kFailed;
    }
    if (!QFileInfo::exists(QFileInfo(folder).absoluteFilePath() + u"/config.xml"_qs)) {
        err << "skinpack pack: warning: " << folder << " holds no config.xml\n";
    }
    stdOut << "packed " << folder << " into " << out << " (" << QFileInfo(out).size()
           << " bytes)\n";
    return kOk;
}

void PrintEntry(QTextStream& out, uint32_t attributes, qint64 offset, qint64 size,
                const QString& name, const QString& note) {
    // Bit 0x10 of the attributes marks a folder; offsets and sizes are right-justified to 10
    // columns to sit under the header line.
    out << Hex(attributes) << "  " << (attributes & 0x10 ? "folder" : "file  ") << "  "
        << QString::number(offset).rightJustified(10) << "  "
        << QString::number(size).rightJustified(10) << "  " << name;
    if (!note.isEmpty()) {
        out << "   ! " << note;
    }
    out << "\n";
}

// Lists what CollectSkinFolder would pack, in its order, with offset 0 for every entry since no
// package has been written.
int ListFolder(const QString& folder, QTextStream& out, QTextStream& err) {
    QList<PackItem> items;
    QString error;
    if (!CollectSkinFolder(folder, QString(), &items, &error)) {
        err << "skinpack list: " << error << "\n";
        return kFailed;
    }
    out << "folder   " << folder << " (as it would be packed)\n"
        << "entries  " << items.size() << "\n"
        << "attributes  kind        offset        size  name\n";
    for (const PackItem& item : items) {
        PrintEntry(out, item.attributes, 0, item.data.size(), item.name, QString());
    }
    return kOk;
}

int List(const QString& path, QTextStream& out, QTextStream& err) {
    // A directory is listed as a folder to pack; anything else is read whole and parsed as a
    // package.
    if (QFileInfo(path).isDir()) {
        return ListFolder(path, out, err);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "skinpack list: cannot open " << path << ": " << file.errorString() << "\n";
        return kFailed;
    }
    const QByteArray bytes = file.readAll();
    const SkinPackageListing listing =
        ListSkinPackage(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    const SkinPackageHeader& h = listing.header;
    out << "package  " << path << " (" << bytes.size() << " bytes)\n";
    // A short header stops before any header field is printed.
    if (listing.status == SkinPackageListing::Status::kShortHeader) {
        err << "skinpack list: " << DescribeListingStatus(listing.status) << "\n";
        return kFailed;
    }
    // Magic and version are printed and flagged before a bad value stops the listing, and a
    // packageSize past the file's length is flagged without stopping it.
    out << "magic    " << Hex(h.magic) << (h.magic == SkinPackageHeader::kMagic ? "" : "  (bad)")
        << "\n"
        << "version  " << Hex(h.version)
        << (h.version == SkinPackageHeader::kVersion ? "" : "  (unsupported)") << "\n"
        << "reserved " << Hex(h.reserved) << "\n"
        << "size     " << h.packageSize << " bytes"
        << (qint64(h.packageSize) > bytes.size() ? "  (beyond the end of the file)" : "") << "\n";
    if (listing.status == SkinPackageListing::Status::kBadMagic ||
        listing.status == SkinPackageListing::Status::kBadVersion) {
        err << "skinpack list: " << DescribeListingStatus(listing.status) << "\n";
        return kFailed;
    }
    // Both checksums are printed before listing.ok() is checked, so they appear even when the
    // listing then fails.
    out << "checksum " << Hex(h.checksum) << " stored, " << Hex(listing.computedChecksum)
        << " computed\n";
    if (!listing.ok()) {
        err << "skinpack list: " << DescribeListingStatus(listing.status) << "\n";
        return kFailed;
    }
    out << "entries  " << listing.entries.size() << "\n"
        << "attributes  kind        offset        size  name\n";
    for (const SkinEntry& entry : listing.entries) {
        QString note;
        // The sum is taken in 64 bits so offset plus size cannot wrap, folders are exempt, and a
        // flagged entry is still printed with its note.
        if (!entry.IsFolder() &&
            uint64_t(entry.dataOffset) + entry.dataSize > uint64_t(bytes.size())) {
            note = QStringLiteral("data runs past the end of the file; lookups refuse it");
        }
        PrintEntry(out, entry.attributes, entry.dataOffset, entry.dataSize,
                   QString::fromStdU16String(entry.name), note);
    }
    // A listing that stopped part way still returns 0, after naming the offset and the reason.
    if (listing.stopReason != nullptr) {
        out << "listing stopped at offset " << listing.stopOffset << ": " << listing.stopReason
            << "; the entries after it cannot be found\n";
    }
    return kOk;
}

int Verify(const QString& path, QTextStream& out, QTextStream& err) {
    SkinManager manager;
    if (!manager.Load(path)) {
        err << "skinpack verify: " << path << ": " << manager.LastError() << "\n";
        return kFailed;
    }
    QMap<int, int> counts;
    // Records are counted by type code, and QMap keeps the codes sorted, so the summary lists
    // types in code order, such as "12 records (10 A, 2 B)".
    for (const auto& [id, record] : manager.Records()) {
        ++counts[int(record->TypeCode())];
    }
    out << "ok: " << path << ": " << manager.Records().size() << " records";
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        parts << QStringLiteral("%1 %2")
                     .arg(it.value())
                     .arg(QString::fromLatin1(StyleTypeName(StyleTypeCode(it.key()))));
    }
    if (!parts.isEmpty()) {
        out << " (" << parts.join(u", "_qs) << ")";
    }
    out << "\n";
    return kOk;
}

int Preview(const QString& path, const QString& outPath, QTextStream& out, QTextStream& err) {
    SkinManager manager;
    if (!manager.Load(path)) {
        err << "skinpack preview: " << path << ": " << manager.LastError() << "\n";
        return kFailed;
    }
    // Render is called only after a successful Load; a failed save returns 1 without printing the
    // size.
    const QImage sheet = SkinPreview(manager).Render();
    if (!sheet.save(outPath, "PNG")) {
        err << "skinpack preview: cannot write " << outPath << "\n";
        return kFailed;
    }
    out << "wrote " << outPath << " (" << sheet.width() << " x " << sheet.height() << ")\n";
    return kOk;
}

}  // namespace

bool SkinPackNeedsGui(const QStringList& arguments) {
    // True only when the first argument is verify or preview, whatever the argument count;
    // RunSkinPack may still reject the count.
    return !arguments.isEmpty() &&
           (arguments.front() == u"verify"_qs || arguments.front() == u"preview"_qs);
}

int RunSkinPack(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // The command and its exact argument count are checked together, so a known command with the
    // wrong count falls through to usage and exit code 2.
    if (arguments.isEmpty()) {
        return Usage(err);
    }
    const QString& command = arguments.front();
    if (command == u"pack"_qs && arguments.size() == 3) {
        return Pack(arguments[1], arguments[2], out, err);
    }
    if (command == u"list"_qs && arguments.size() == 2) {
        return List(arguments[1], out, err);
    }
    if (command == u"verify"_qs && arguments.size() == 2) {
        return Verify(arguments[1], out, err);
    }
    if (command == u"preview"_qs && arguments.size() == 3) {
        return Preview(arguments[1], arguments[2], out, err);
    }
    return Usage(err);
}
