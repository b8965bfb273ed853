// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/TextRecord.h"

#include "skin/StyleReader.h"

// Reserving the written length is enough, because decoding never lengthens the text: each escape
// shrinks or keeps its size.
QString TextRecord::Unescape(const QString& written) {
    QString text;
    text.reserve(written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written[i];
        if (c != QLatin1Char('\\')) {
            text += c;
            continue;
        }
        // A backslash as the last character has nothing to escape and is dropped. Example: "a\"
        // becomes "a".
        if (i + 1 == written.size()) {
            break;
        }
        const QChar next = written[++i];
        switch (next.unicode()) {
            case u'\\':
                text += QLatin1Char('\\');
                break;
            case u'n':
                text += QLatin1Char('\n');
                break;
            case u'r':
                text += QLatin1Char('\r');
                break;
            case u't':
                text += QLatin1Char('\t');
                break;
            // An unknown escape keeps both characters. Example: "\q" stays "\q", and "\\q" becomes
            // "\q".
            default:
                text += c;
                text += next;
                break;
        }
    }
    return text;
}

std::unique_ptr<StyleRecord> TextRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<TextRecord>();
    QString written;
    // A missing Text key leaves written empty, so the record holds an empty text instead of
    // failing.
    reader.Text(u"Text", written);
    record->text = Unescape(written);
    return record;
}
