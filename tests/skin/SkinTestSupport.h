// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <optional>
#include <vector>

// A skin folder in a temporary directory, filled file by file.
class SkinFolder {
  public:
    QString path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    // name uses "/" between levels; missing folders are made.
    void Write(const QString& name, const QByteArray& bytes);
    void WriteImage(const QString& name, const QImage& image);
    void WritePng(const QString& name, QSize size, QColor colour);
    // config.xml with Global/Version and the given ResSection content.
    void WriteConfig(const QString& resSection, const QString& version = QStringLiteral("1"));

  private:
    QTemporaryDir dir_;
};

// config.xml text (UTF-8 with a byte-order mark) around a ResSection's content.
QByteArray ConfigXml(const QString& resSection, const QString& version = QStringLiteral("1"));

// One entry of a hand-made package; leave the optional fields empty to have them computed.
struct RawEntry {
    QString name;
    QByteArray data;
    uint32_t attributes = 0x20;
    std::optional<uint32_t> headLength;  // 12 + name bytes + NUL when empty
    std::optional<uint32_t> sizeField;   // data.size() when empty
};

// A package laid out byte by byte, with the header fields computable or forced.
struct RawPackage {
    std::vector<RawEntry> entries;
    std::optional<uint32_t> packageSize;  // the real size when empty
    std::optional<uint32_t> checksum;     // the real checksum when empty
    uint32_t version = 0x00010000;
    QByteArray trailing;  // bytes after the package size

    QByteArray Bytes() const;
};

// A 32-bit cursor file with one 32 x 32 picture of the colour and the hot spot.
QByteArray MakeCursorFile(QColor colour, int hotX, int hotY);
// An animated cursor whose first frame is the cursor file given.
QByteArray MakeAnimatedCursor(const QByteArray& firstFrame);
