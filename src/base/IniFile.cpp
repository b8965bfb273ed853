// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

// The name inside "[name]" of a section header line, or nothing.
std::optional<QString> SectionName(const QString& line) {
    // Blanks around the brackets are ignored and text after ']' is dropped: "  [ Main ] ;x" gives
    // "Main".
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) {
        return std::nullopt;
    }
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // A '[' with no ']' is not a header; FindKey then treats the line as a key line.
    if (close < 0) {
        return std::nullopt;
    }
    return trimmed.mid(1, close - 1).trimmed();
}

// Expects an already trimmed line.
bool IsComment(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

}  // namespace

bool IniFile::Load(const QString& path) {
    QFile file(path);
    // An unreadable or missing file still resets the object to an empty document, so SetValue and
    // Save can create a new file.
    if (!file.open(QIODevice::ReadOnly)) {
        Parse(QByteArray());
        return false;
    }
    Parse(file.readAll());
    return true;
}

// The format comes first, because the byte-order mark length, the stray tail length, the encoding
// and the line end all come from it; mark and tail are kept verbatim for Bytes().
void IniFile::Parse(const QByteArray& file) {
    format_ = DetectIniFormat(file);
    byteOrderMark_ = file.left(format_.byteOrderMarkBytes);
    strayTail_ = file.right(format_.strayTailBytes);
    lines_.clear();
    // Each line keeps its raw bytes and line end beside its decoded text, so lines never edited
    // are written back with their own bytes.
    for (IniRawLine& raw : SplitIniLines(IniBody(file, format_), format_.encoding)) {
        QString text = DecodeIniLine(raw.bytes, format_.encoding);
        lines_.push_back({std::move(raw.bytes), std::move(raw.end), std::move(text)});
    }
}

// Joins the kept byte-order mark, each line's bytes and end, and the stray tail.
QByteArray IniFile::Bytes() const {
    QByteArray bytes = byteOrderMark_;
    for (const Line& line : lines_) {
        bytes += line.bytes;
        bytes += line.end;
    }
    return bytes + strayTail_;
}

// Header names compare trimmed and case-insensitively; the first match wins, so later copies of a
// repeated section are neither read nor written.
int IniFile::FindSection(const QString& section) const {
    for (int i = 0; i < int(lines_.size()); ++i) {
        const auto name = SectionName(lines_[i].text);
        if (name && name->compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// Searches only up to the next header, skipping blank and comment lines; a line without '='
// matches by its whole text, so a bare "key" counts as that key with an empty value.
int IniFile::FindKey(int sectionLine, const QString& key) const {
    for (int i = sectionLine + 1; i < int(lines_.size()); ++i) {
        const QString& line = lines_[i].text;
        if (SectionName(line)) {
            break;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || IsComment(trimmed)) {
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
        if (name.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// Index after the section's last non-blank line, so a new key goes before the blank lines that
// separate sections: header 0, key 1, blank 2, header 3 gives 2.
int IniFile::SectionEnd(int sectionLine) const {
    int end = sectionLine + 1;
    for (int i = sectionLine + 1; i < int(lines_.size()); ++i) {
        if (SectionName(lines_[i].text)) {
            break;
        }
        if (!lines_[i].text.trimmed().isEmpty()) {
            end = i + 1;
        }
    }
    return end;
}

// Takes the text after the first '=', trimmed, and strips one pair of matching quotes: key = "a b"
// gives a b, while "a' is kept as it is.
QString IniFile::ValueOf(const QString& line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first) {
            value = value.mid(1, value.size() - 2);
        }
    }
    return value;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key,
                                      int bufferChars) const {
    const int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        return std::nullopt;
    }
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine < 0) {
        return std::nullopt;
    }
    QString value = ValueOf(lines_[keyLine].text);
    // Acts like a fixed buffer that keeps room for a terminator: 5 keeps at most 4 characters; 0
    // or less means no limit.
    if (bufferChars > 0 && value.size() > bufferChars - 1) {
        value.truncate(bufferChars - 1);
    }
    return value;
}

QString IniFile::String(const QString& section, const QString& key, const QString& fallback,
                        int bufferChars) const {
    // The fallback is cut to the same limit as a found value.
    QString value = Value(section, key, bufferChars).value_or(fallback);
    if (bufferChars > 0 && value.size() > bufferChars - 1) {
        value.truncate(bufferChars - 1);
    }
    return value;
}

int IniFile::Int(const QString& section, const QString& key, int fallback) const {
    const auto value = Value(section, key);
    // A missing key or empty value gives fallback, but a value with no leading digits, such as
    // "abc", gives 0.
    if (!value || value->isEmpty()) {
        return fallback;
    }
    qsizetype i = 0;
    const QString& s = *value;
    bool negative = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 number = 0;
    // Only ASCII digits count and reading stops at the first other character, so "12ab" gives 12.
    for (; i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128; ++i) {
        number = number * 10 + (s.at(i).unicode() - '0');
        // Stopping once past 32 bits keeps the qint64 from overflowing: "4294967296" stops there
        // and wraps to 0, "4294967295" gives -1.
        if (number > 0xFFFFFFFFLL) {
            break;
        }
    }
    // Wraps like the 32-bit integer the profile functions return.
    return static_cast<int>(static_cast<quint32>(negative ? -number : number));
}

// New lines take the file's encoding and line end.
IniFile::Line IniFile::MakeLine(const QString& text) const {
    return {EncodeIniLine(text, format_.encoding), format_.lineEnd, text};
}

void IniFile::InsertLine(int at, const QString& text) {
    Line line = MakeLine(text);
    // Added after a last line that has no line end: that line gets one, and the file still ends
    // as it did, without one.
    if (at == int(lines_.size()) && at > 0 && lines_.back().end.isEmpty()) {
        lines_.back().end = format_.lineEnd;
        line.end.clear();
    }
    lines_.insert(lines_.begin() + at, std::move(line));
}

bool IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
    // A line break would split the value across lines, so such a value is refused.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
        return false;
    }
    const int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        // A missing section is appended at the end, after a blank line unless the file is empty or
        // already ends in a blank line.
        if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty()) {
            InsertLine(int(lines_.size()), QString());
        }
        InsertLine(int(lines_.size()), QLatin1Char('[') + section + QLatin1Char(']'));
        InsertLine(int(lines_.size()), key + QLatin1Char('=') + value);
        return true;
    }
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine < 0) {
        // A missing key goes right after the section's last non-blank line.
        InsertLine(SectionEnd(sectionLine), key + QLatin1Char('=') + value);
        return true;
    }
    Line& line = lines_[keyLine];
    // An equal value leaves the line's bytes untouched; a quoted "x" counts as equal to x, so its
    // quotes stay.
    if (ValueOf(line.text) == value) {
        return true;
    }
    // The name, the '=' and the blanks after it stay as they were written.
    const qsizetype eq = line.text.indexOf(QLatin1Char('='));
    // A line with no '=' gets one; "key  =  old" keeps "key  =  " and takes the new value after
    // it.
    QString text = eq < 0 ? line.text + QLatin1Char('=') : line.text.left(eq + 1);
    for (qsizetype i = text.size(); i < line.text.size(); ++i) {
        const QChar c = line.text.at(i);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) {
            break;
        }
        text += c;
    }
    // The old line end is kept, so a last line without one still has none.
    QByteArray end = line.end;
    line = MakeLine(text + value);
    line.end = end;
    return true;
}

bool IniFile::Save(const QString& path, const std::function<void()>& beforeCommit) const {
    // QSaveFile writes to a temporary file and replaces path only on commit, so any failure leaves
    // the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = Bytes();
    if (file.write(bytes) != bytes.size()) {
        // Discards the temporary file; the target is not touched.
        file.cancelWriting();
        return false;
    }
    if (beforeCommit) {
        // Runs after every byte is written and before the file is replaced.
        beforeCommit();
    }
    return file.commit();
}
