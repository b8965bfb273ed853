// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/IniText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/TextCodec.h"

namespace {

// Each line is decoded on its own, a U+FEFF at its start included.
constexpr auto kWholeLine =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

// Decodes the whole input only to learn whether the decoder met an invalid sequence; the text
// itself is thrown away, and empty input counts as valid.
bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool IsUtf16(IniEncoding encoding) {
    return encoding == IniEncoding::Utf16Le || encoding == IniEncoding::Utf16Be;
}

// The code unit at offset i of a UTF-16 text.
char16_t UnitAt(const QByteArray& body, qsizetype i, IniEncoding encoding) {
    // Builds the code unit from two bytes, low byte first in UTF-16 LE and second in UTF-16 BE;
    // bytes 0x0A 0x00 give u'\n' in LE but 0x0A00 in BE. Both i and i + 1 must lie inside body.
    const auto lo =
        static_cast<unsigned char>(body.at(encoding == IniEncoding::Utf16Le ? i : i + 1));
    const auto hi =
        static_cast<unsigned char>(body.at(encoding == IniEncoding::Utf16Le ? i + 1 : i));
    return static_cast<char16_t>(hi << 8 | lo);
}

}  // namespace

IniFormat DetectIniFormat(const QByteArray& file) {
    IniFormat format;
    // A UTF-8 mark keeps the default Utf8 encoding and only records its 3 bytes; without any mark,
    // one invalid UTF-8 sequence anywhere makes the whole file Gb18030.
    if (file.startsWith("\xEF\xBB\xBF")) {
        format.byteOrderMarkBytes = 3;
    } else if (file.startsWith("\xFF\xFE")) {
        format.encoding = IniEncoding::Utf16Le;
        format.byteOrderMarkBytes = 2;
    } else if (file.startsWith("\xFE\xFF")) {
        format.encoding = IniEncoding::Utf16Be;
        format.byteOrderMarkBytes = 2;
    } else if (!IsValidUtf8(file)) {
        format.encoding = IniEncoding::Gb18030;
    }
    // An odd size cannot be whole UTF-16 code units: a 9-byte file with a 2-byte mark has a 6-byte
    // body and 1 stray byte.
    if (IsUtf16(format.encoding) && file.size() % 2 != 0) {
        format.strayTailBytes = 1;
    }
    const std::vector<IniRawLine> lines = SplitIniLines(IniBody(file, format), format.encoding);
    // Only the first line decides: its end is CR LF when it spans two code units, 2 bytes in 8-bit
    // encodings and 4 in UTF-16. A file without any line end gets LF.
    const bool crlf =
        !lines.empty() && lines.front().end.size() == (IsUtf16(format.encoding) ? 4 : 2);
    // The end is stored already encoded, so "\n" in UTF-16 LE becomes the bytes 0x0A 0x00.
    format.lineEnd =
        EncodeIniLine(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"), format.encoding);
    return format;
}

QByteArray IniBody(const QByteArray& file, const IniFormat& format) {
    return file.mid(format.byteOrderMarkBytes,
                    file.size() - format.byteOrderMarkBytes - format.strayTailBytes);
}

std::vector<IniRawLine> SplitIniLines(const QByteArray& body, IniEncoding encoding) {
    std::vector<IniRawLine> lines;
    const qsizetype unit = IsUtf16(encoding) ? 2 : 1;
    const auto isUnit = [&](qsizetype i, char16_t c) {
        return unit == 1 ? body.at(i) == static_cast<char>(c) : UnitAt(body, i, encoding) == c;
    };
    qsizetype start = 0;
    qsizetype i = 0;
    // Steps one code unit at a time, so in UTF-16 a 0x0A byte that is half of another character
    // never counts as a line feed.
    for (; i + unit <= body.size(); i += unit) {
        if (!isUnit(i, u'\n')) {
            continue;
        }
        // A carriage return before the line feed belongs to the line end.
        qsizetype contentEnd = i;
        // The carriage return must lie inside the current line (at or after start): "a\r\n" gives
        // bytes "a" and end "\r\n", while a bare "\n" keeps an empty end part of its own.
        if (contentEnd - unit >= start && isUnit(contentEnd - unit, u'\r')) {
            contentEnd -= unit;
        }
        lines.push_back(
            {body.mid(start, contentEnd - start), body.mid(contentEnd, i + unit - contentEnd)});
        start = i + unit;
    }
    // Bytes after the last line feed form a last line with an empty end; a body ending in a line
    // feed leaves start at its size and adds nothing.
    if (start < body.size()) {
        lines.push_back({body.mid(start), QByteArray()});
    }
    return lines;
}

QString DecodeIniLine(const QByteArray& bytes, IniEncoding encoding) {
    switch (encoding) {
        case IniEncoding::Utf16Le:
            return QStringDecoder(QStringDecoder::Utf16LE, kWholeLine).decode(bytes);
        case IniEncoding::Utf16Be:
            return QStringDecoder(QStringDecoder::Utf16BE, kWholeLine).decode(bytes);
        case IniEncoding::Utf8:
        case IniEncoding::Gb18030:
            break;
    }
    // Each line is tried as UTF-8 first, so a file that mixes UTF-8 lines with GB 18030 lines
    // reads every line correctly.
    return IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : FromGb18030(bytes);
}

QByteArray EncodeIniLine(const QString& text, IniEncoding encoding) {
    switch (encoding) {
        case IniEncoding::Utf16Le:
            return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
        case IniEncoding::Utf16Be:
            return QStringEncoder(QStringEncoder::Utf16BE).encode(text);
        case IniEncoding::Gb18030: {
            const QByteArray legacy = ToGb18030(text);
            // The check goes through DecodeIniLine itself, so the choice matches exactly how the
            // line will be read on the next load; plain ASCII encodes alike in both and passes.
            if (DecodeIniLine(legacy, encoding) == text) {
                return legacy;
            }
            break;
        }
        case IniEncoding::Utf8:
            break;
    }
    return text.toUtf8();
}
