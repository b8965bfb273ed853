// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinSource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include <limits>

#include "skin/CursorFile.h"
#include "skin/XmlDocument.h"

namespace {

// Names are written with "\" between levels; "/" is taken as the same.
QString NormalisedName(const QString& name) {
    QString normal = name;
    // Folder lookups split on "\" and package names are compared with this form, so "img/a.png"
    // and "img\a.png" ask for the same file.
    normal.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return normal;
}

// Decodes from memory, with the format chosen from the bytes rather than any file name; a null
// result means the bytes were not a readable picture.
QImage DecodeImage(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    // Every picture leaves here in one of two 32-bit layouts, so drawing code never meets paletted
    // or 16-bit images.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

}  // namespace

// Stores the message in the mutable error_ and returns false, so const operations can fail with a
// single `return Fail(...)`.
bool SkinSource::Fail(const QString& message) const {
    error_ = message;
    return false;
}

void SkinSource::Close() {
    folder_.clear();
    isPackage_ = false;
    package_ = QByteArray();
    listing_ = SkinPackageListing();
}

bool SkinSource::Open(const QString& path) {
    // Closing first means a failed Open leaves no folder, no package and an empty listing behind.
    Close();
    error_.clear();
    const QFileInfo info(path);
    if (info.isDir()) {
        // A folder is accepted without looking inside; folder_ always ends in "/" so relative
        // names can be appended directly.
        folder_ = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    }
    // Offsets in a package are 32-bit, so a larger file cannot be one.
    if (file.size() > qint64(std::numeric_limits<uint32_t>::max())) {
        return Fail(QStringLiteral("%1 is too large to be a skin package").arg(path));
    }
    QByteArray bytes = file.readAll();
    // A short read is a failure rather than a truncated package being listed.
    if (bytes.size() != file.size()) {
        return Fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    }
    SkinPackageListing listing =
        ListSkinPackage(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    if (!listing.ok()) {
        QString message = QStringLiteral("%1: %2").arg(
            path, QString::fromLatin1(DescribeListingStatus(listing.status)));
        // Only a checksum mismatch adds both sums, eight hex digits each; a stored sum of 0x1F
        // prints as 0x0000001f.
        if (listing.status == SkinPackageListing::Status::kChecksumMismatch) {
            message += QStringLiteral(" (stored 0x%1, computed 0x%2)")
                           .arg(listing.header.checksum, 8, 16, QLatin1Char('0'))
                           .arg(listing.computedChecksum, 8, 16, QLatin1Char('0'));
        }
        return Fail(message);
    }
    // The listing keeps offsets from the start of the file, not pointers, so moving the bytes into
    // package_ leaves every entry valid.
    isPackage_ = true;
    package_ = std::move(bytes);
    listing_ = std::move(listing);
    return true;
}

bool SkinSource::Find(const QString& name, QByteArrayView* bytes) const {
    if (!isPackage_ || package_.isEmpty()) {
        return Fail(QStringLiteral("no package is open"));
    }
    // The wanted name is normalised to "\" and compared with each stored name without regard to
    // case; entries are searched in listing order, so the first match wins when a name repeats.
    const QString wanted = NormalisedName(name);
    for (const SkinEntry& entry : listing_.entries) {
        if (QString::fromStdU16String(entry.name).compare(wanted, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // Summed in 64 bits so a large offset plus size cannot wrap: offset 0xFFFFFFF0 with size
        // 0x20 gives 0x100000010, past any file Open accepted.
        if (uint64_t(entry.dataOffset) + entry.dataSize > uint64_t(package_.size())) {
            return Fail(QStringLiteral("the data of \"%1\" runs past the end of the package file")
                            .arg(name));
        }
        *bytes = QByteArrayView(package_.constData() + entry.dataOffset, entry.dataSize);
        return true;
    }
    return Fail(QStringLiteral("the package holds no \"%1\"").arg(name));
}

QString SkinSource::FolderFilePath(const QString& name) const {
    // Absolute names (leading separator), drive names such as "C:\x" and any "." or ".." level are
    // refused; doubled separators are dropped, so "a\\b" means "a\b".
    const QStringList parts = NormalisedName(name).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || name.startsWith(QLatin1Char('/')) ||
        name.startsWith(QLatin1Char('\\')) || (name.size() > 1 && name[1] == QLatin1Char(':'))) {
        return {};
    }
    QString path = folder_;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == QLatin1String("..") || part == QLatin1String(".")) {
            return {};
        }
        QString next = path + part;
        // With no exact match, the directory listing is searched and the first case-insensitive
        // match is used; with none, the name stays as written and opening it fails later.
        if (!QFileInfo::exists(next)) {
            // Names in a skin ignore letter case, as they do inside a package.
            const QStringList found =
                QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString& candidate : found) {
                if (candidate.compare(part, Qt::CaseInsensitive) == 0) {
                    next = path + candidate;
                    break;
                }
            }
        }
        // Only levels before the last get a trailing "/": "Img\Btn.png" in "/s/" becomes "/s/img/"
        // and then "/s/img/btn.png" when those are the spellings on disk.
        path = i + 1 < parts.size() ? next + QLatin1Char('/') : next;
    }
    return path;
}

// needNonEmpty lets pictures, cursors and config.xml report an empty file by name instead of as a
// decoder error.
bool SkinSource::FileBytes(const QString& name, bool needNonEmpty, QByteArray* bytes) const {
    if (isPackage_) {
        QByteArrayView view;
        if (!Find(name, &view)) {
            return false;
        }
        if (needNonEmpty && view.isEmpty()) {
            return Fail(QStringLiteral("\"%1\" is empty").arg(name));
        }
        *bytes = view.toByteArray();
        return true;
    }
    // Neither a package nor a folder is open, as after Close or a failed Open.
    if (folder_.isEmpty()) {
        return Fail(QStringLiteral("no skin is open"));
    }
    const QString path = FolderFilePath(name);
    if (path.isEmpty()) {
        return Fail(QStringLiteral("\"%1\" is not a name inside the skin folder").arg(name));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    }
    QByteArray data = file.readAll();
    if (data.size() != file.size()) {
        return Fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    }
    if (needNonEmpty && data.isEmpty()) {
        return Fail(QStringLiteral("%1 is empty").arg(path));
    }
    *bytes = std::move(data);
    return true;
}

bool SkinSource::ReadBytes(const QString& name, QByteArray* bytes) const {
    return FileBytes(name, false, bytes);
}

// On any failure *image is left untouched; a read error keeps FileBytes's message, and only a
// decode failure sets a new one.
bool SkinSource::LoadImage(const QString& name, QImage* image) const {
    QByteArray bytes;
    if (!FileBytes(name, true, &bytes)) {
        return false;
    }
    QImage decoded = DecodeImage(bytes);
    if (decoded.isNull()) {
        return Fail(QStringLiteral("\"%1\" is not a picture this program can read").arg(name));
    }
    *image = std::move(decoded);
    return true;
}

bool SkinSource::LoadCursor(const QString& name, QCursor* cursor) const {
    QByteArray bytes;
    if (!FileBytes(name, true, &bytes)) {
        return false;
    }
    // The file is decoded before the GUI check, so a broken file is reported as such even with no
    // GUI application.
    const CursorPicture picture = DecodeCursorFile(bytes);
    if (picture.image.isNull()) {
        return Fail(QStringLiteral("\"%1\" is not a cursor file").arg(name));
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return Fail(QStringLiteral("cursors can only be made in a running GUI application"));
    }
    *cursor = QCursor(QPixmap::fromImage(picture.image), picture.hotSpot.x(), picture.hotSpot.y());
    return true;
}

bool SkinSource::LoadConfig(XmlDocument& document) const {
    const QString name = QStringLiteral("config.xml");
    if (!isPackage_) {
        if (folder_.isEmpty()) {
            return Fail(QStringLiteral("no skin is open"));
        }
        // Folder mode lets the document read the resolved path itself, encoded for the file
        // system; package mode below parses the entry's bytes instead.
        const bool valid = document.LoadFile(QFile::encodeName(FolderFilePath(name)).toStdString());
        if (!valid) {
            // Fail's return value is unused here; it only records the message, and valid is
            // returned.
            Fail(QStringLiteral("config.xml: ") + QString::fromStdU16String(document.ErrorText()));
        }
        return valid;
    }
    QByteArray bytes;
    if (!FileBytes(name, true, &bytes)) {
        return false;
    }
    const bool valid = document.SetBytes(bytes.constData(), size_t(bytes.size()));
    if (!valid) {
        Fail(QStringLiteral("config.xml: ") + QString::fromStdU16String(document.ErrorText()));
    }
    return valid;
}
