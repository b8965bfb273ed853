// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "skin/SkinChecksum.h"

namespace {

// Writes v as four bytes, lowest first, matching the little-endian fields of the package and
// cursor layouts.
void AppendLe32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.append(char(v >> (8 * i) & 0xFF));
    }
}

// Two-byte little-endian counterpart, used for UTF-16 code units and cursor header fields.
void AppendLe16(QByteArray& out, uint16_t v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

}  // namespace

// Creates any missing parent folders first; a failed open stops the calling case through
// ASSERT_TRUE.
void SkinFolder::Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Encodes the image as PNG into memory, then stores it through Write.
void SkinFolder::WriteImage(const QString& name, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Write(name, bytes);
}

void SkinFolder::WritePng(const QString& name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    WriteImage(name, image);
}

void SkinFolder::WriteConfig(const QString& resSection, const QString& version) {
    Write(QStringLiteral("config.xml"), ConfigXml(resSection, version));
}

// Prepends the UTF-8 byte-order mark; %1 takes the version and %2 the ResSection content.
QByteArray ConfigXml(const QString& resSection, const QString& version) {
    return "\xEF\xBB\xBF" + QStringLiteral(
                                "<?xml version=\"1.0\"?>\n<SkinMgr>\n"
                                "  <Global><Version>%1</Version></Global>\n"
                                "  <ResSection>\n%2\n  </ResSection>\n</SkinMgr>\n")
                                .arg(version, resSection)
                                .toUtf8();
}

// Entries are laid out first so the header can default packageSize to 20 plus the body size and
// the checksum to SkinChecksum over the body alone; trailing comes after and is in neither.
// Example: one entry "a" with data "x" has a 16-byte head (12 + 2 + 2 for the NUL) and a 17-byte
// body, so packageSize is 37.
QByteArray RawPackage::Bytes() const {
    QByteArray body;
    for (const RawEntry& entry : entries) {
        QByteArray name;
        for (QChar c : entry.name) {
            AppendLe16(name, c.unicode());
        }
        // Each name gets a 2-byte NUL, even when headLength is forced too small to include it.
        AppendLe16(name, 0);
        AppendLe32(body, entry.headLength.value_or(12 + uint32_t(name.size())));
        AppendLe32(body, entry.attributes);
        AppendLe32(body, entry.sizeField.value_or(uint32_t(entry.data.size())));
        body += name;
        body += entry.data;
    }
    QByteArray out;
    AppendLe32(out, 0x736B696E);
    AppendLe32(out, version);
    // The third header word is always written as 0.
    AppendLe32(out, 0);
    AppendLe32(out, packageSize.value_or(20 + uint32_t(body.size())));
    AppendLe32(out, checksum.value_or(SkinChecksum(
                        reinterpret_cast<const uint8_t*>(body.constData()), size_t(body.size()))));
    return out + body + trailing;
}

QByteArray MakeCursorFile(QColor colour, int hotX, int hotY) {
    const int side = 32;
    QByteArray dib;
    // 40-byte bitmap header; the height is doubled because a cursor image holds colour rows
    // followed by mask rows.
    AppendLe32(dib, 40);
    AppendLe32(dib, side);
    AppendLe32(dib, side * 2);
    AppendLe16(dib, 1);
    AppendLe16(dib, 32);
    // Compression, image size, resolution and palette counts are all zero.
    for (int i = 0; i < 6; ++i) {
        AppendLe32(dib, 0);
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The left half is transparent, so the alpha channel is seen to be used.
            const int alpha = x < side / 2 ? 0 : 255;
            // Pixels go in blue, green, red, alpha order.
            dib.append(char(colour.blue())).append(char(colour.green()));
            dib.append(char(colour.red())).append(char(alpha));
        }
    }
    dib.append(QByteArray(side * 4, '\0'));  // the mask, 4 bytes a row

    QByteArray file;
    // Cursor file header: reserved 0, type 2, one image; then the 16-byte directory entry with
    // size, hot spot, data length and the offset 22 (6 + 16).
    AppendLe16(file, 0);
    AppendLe16(file, 2);
    AppendLe16(file, 1);
    file.append(char(side)).append(char(side)).append('\0').append('\0');
    AppendLe16(file, uint16_t(hotX));
    AppendLe16(file, uint16_t(hotY));
    AppendLe32(file, uint32_t(dib.size()));
    AppendLe32(file, 22);
    return file + dib;
}

QByteArray MakeAnimatedCursor(const QByteArray& firstFrame) {
    QByteArray header;
    // The anih header's first word is its own size, 36; the remaining 32 bytes stay zero.
    AppendLe32(header, 36);
    header.append(QByteArray(32, '\0'));
    QByteArray list = "fram";
    // Two identical "icon" frames go into the "fram" LIST, each padded to even length so the next
    // chunk starts on an even offset.
    for (int i = 0; i < 2; ++i) {
        list += "icon";
        AppendLe32(list, uint32_t(firstFrame.size()));
        list += firstFrame;
        if (firstFrame.size() % 2 != 0) {
            list.append('\0');
        }
    }
    QByteArray body = "ACON";
    body += "anih";
    AppendLe32(body, uint32_t(header.size()));
    body += header;
    body += "LIST";
    AppendLe32(body, uint32_t(list.size()));
    body += list;
    // The RIFF size counts everything after itself, the "ACON" form type included.
    QByteArray file = "RIFF";
    AppendLe32(file, uint32_t(body.size()));
    return file + body;
}
