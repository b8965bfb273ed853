// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "base/IniText.h"

// An INI file held as the bytes of its lines. Writing it back keeps every line the program did
// not change exactly as it was — comments, other programs' sections, values in the legacy
// Chinese code page, the byte-order mark, the line ends and a missing final line break — and
// writes the lines it changes in the file's own encoding and line end (IniText.h). Section and
// key names compare without case; the first occurrence counts.
class IniFile {
  public:
    IniFile() = default;

    // Reads the file. A missing or unreadable file gives an empty one (UTF-8, LF); false tells
    // that nothing was read.
    bool Load(const QString& path);
    // Takes the bytes of a file held in memory.
    void Parse(const QByteArray& file);
    // The bytes of the file as it would be written.
    QByteArray Bytes() const;
    IniEncoding encoding() const { return format_.encoding; }

    // The value as the profile functions return it: trimmed, one pair of surrounding quotes
    // removed, cut to bufferChars − 1 characters. Nothing when the section or key is absent.
    std::optional<QString> Value(const QString& section, const QString& key,
                                 int bufferChars = 0) const;
    QString String(const QString& section, const QString& key, const QString& fallback,
                   int bufferChars) const;
    // Leading decimal number of the value (sign allowed, the rest ignored); the fallback when
    // the key is absent or its value empty.
    int Int(const QString& section, const QString& key, int fallback) const;

    // Gives the key the value. A key that already reads as the value keeps its line untouched;
    // another existing key gets its line rewritten after the '=' (the first occurrence); a new
    // key goes at the end of its section, a new section at the end of the file. A value holding
    // a line break cannot be one line of the file: false, and nothing changes.
    bool SetValue(const QString& section, const QString& key, const QString& value);

    // Writes the whole file atomically: a crash while writing leaves the previous file intact.
    // beforeCommit runs when the new content is written but not yet in place (tests).
    bool Save(const QString& path, const std::function<void()>& beforeCommit = {}) const;

  private:
    struct Line {
        QByteArray bytes;  // as in the file, without the line end
        QByteArray end;    // the line end as in the file; empty on a last line without one
        QString text;      // the bytes decoded
    };

    // Line index of the section header, or −1.
    int FindSection(const QString& section) const;
    // Line index of the key inside the section starting at sectionLine, or −1.
    int FindKey(int sectionLine, const QString& key) const;
    // Index one past the section's last non-blank line.
    int SectionEnd(int sectionLine) const;
    // The value of a key line, as Value returns it.
    static QString ValueOf(const QString& line);
    Line MakeLine(const QString& text) const;
    // Puts a new line before index at (at may be the line count).
    void InsertLine(int at, const QString& text);

    IniFormat format_;
    QByteArray byteOrderMark_;
    QByteArray strayTail_;
    std::vector<Line> lines_;
};
