// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the settings file reader. Checks that a file read and written back is
// the same bytes; that giving a key a value changes no more than one line of the file (besides
// the lines it adds) and that the value reads back as written; and that a valid UTF-8 file stays
// valid UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/IniFile.h"

namespace {

// Names the check that failed before stopping.
#define CHECK(condition)                                            \
    do {                                                            \
        if (!(condition)) {                                         \
            std::fprintf(stderr, "check failed: %s\n", #condition); \
            std::abort();                                           \
        }                                                           \
    } while (false)

bool IsUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The lines of the file (without their line ends), split as the reader splits them.
std::vector<QByteArray> LinesOf(const QByteArray& file) {
    const IniFormat format = DetectIniFormat(file);
    std::vector<QByteArray> lines;
    for (const IniRawLine& line : SplitIniLines(IniBody(file, format), format.encoding)) {
        lines.push_back(line.bytes);
    }
    return lines;
}

// The lines of before that survive into after, counted from both ends, leave at most one of
// them out: the line that was rewritten.
bool AtMostOneLineChanged(const QByteArray& before, const QByteArray& after) {
    const std::vector<QByteArray> a = LinesOf(before);
    const std::vector<QByteArray> b = LinesOf(after);
    const auto as = static_cast<qsizetype>(a.size());
    const auto bs = static_cast<qsizetype>(b.size());
    qsizetype head = 0;
    while (head < as && head < bs && a[head] == b[head]) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < as - head && tail < bs - head && a[as - 1 - tail] == b[bs - 1 - tail]) {
        ++tail;
    }
    return as - head - tail <= 1;
}

// A value the file can hold as it is: one line, no blanks or quotes around it.
QString UsableValue(const QByteArray& bytes) {
    QString value = QString::fromUtf8(bytes).trimmed();
    value.remove(QLatin1Char('\n'));
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('"'));
    value.remove(QLatin1Char('\''));
    return value.trimmed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniFile ini;
    ini.Parse(file);
    CHECK(ini.Bytes() == file);
    for (const char* section : {"Device", "Standard", "Ohter", "Online"}) {
        for (const char* key : {"devicename", "sound", "photopath", "gifsize", "statserver"}) {
            ini.Value(QLatin1String(section), QLatin1String(key), 261);
            ini.Int(QLatin1String(section), QLatin1String(key), 1);
        }
    }

    // The value comes from the input's last bytes, so that it is sometimes Chinese, sometimes
    // what the legacy code page would misread.
    const QString value = UsableValue(file.right(12));
    const struct {
        const char* section;
        const char* key;
        QString value;
    } changes[] = {
        {"Ohter", "photopath", QStringLiteral("/a b/照片/")},
        {"Zemra", "key", QStringLiteral("42")},
        {"Ohter", "gifpath", value},
        {"Device", "devicename", value},
    };
    for (const auto& change : changes) {
        const QByteArray before = ini.Bytes();
        CHECK(ini.SetValue(QLatin1String(change.section), QLatin1String(change.key), change.value));
        const QByteArray after = ini.Bytes();
        CHECK(AtMostOneLineChanged(before, after));
        CHECK(!IsUtf8(before) || IsUtf8(after));
        IniFile again;
        again.Parse(after);
        CHECK(again.Bytes() == after);
        CHECK(again.Value(QLatin1String(change.section), QLatin1String(change.key)) ==
              change.value);
        // Setting what it already holds changes nothing.
        CHECK(
            again.SetValue(QLatin1String(change.section), QLatin1String(change.key), change.value));
        CHECK(again.Bytes() == after);
    }
    return 0;
}
