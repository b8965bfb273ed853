// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// How the bytes of a settings file are laid out: encoding, byte-order mark, line ends.

enum class IniEncoding { Utf8, Gb18030, Utf16Le, Utf16Be };

struct IniFormat {
    IniEncoding encoding = IniEncoding::Utf8;
    int byteOrderMarkBytes = 0;
    // A UTF-16 file cut in the middle of a code unit ends in one stray byte, kept at the end.
    int strayTailBytes = 0;
    // What ends the lines the program writes: the file's first line end, LF when it has none.
    QByteArray lineEnd = "\n";
};

// One line as it stands in the file: its bytes without the line end, and the line end itself
// (empty for a last line without one).
struct IniRawLine {
    QByteArray bytes;
    QByteArray end;
};

// A file starting with a byte-order mark is in that encoding. Otherwise it is UTF-8 when all of
// it is valid UTF-8 and GB 18030 (the legacy Chinese code page) when it is not.
IniFormat DetectIniFormat(const QByteArray& file);

// The file without its byte-order mark and stray tail: the bytes of its lines.
QByteArray IniBody(const QByteArray& file, const IniFormat& format);

// Splits the body of a file into lines; a final line end makes no empty line.
std::vector<IniRawLine> SplitIniLines(const QByteArray& body, IniEncoding encoding);

// A line of a UTF-8 or GB 18030 file reads as UTF-8 when it is valid UTF-8, else as GB 18030;
// a line of a UTF-16 file as UTF-16.
QString DecodeIniLine(const QByteArray& bytes, IniEncoding encoding);

// The bytes of a line the program writes, in the file's encoding. A GB 18030 line whose bytes
// would read back as different UTF-8 text is written as UTF-8 instead, so that it reads back as
// written.
QByteArray EncodeIniLine(const QString& text, IniEncoding encoding);
