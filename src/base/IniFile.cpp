#include "base/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// The name inside "[name]" of a section header line, or nothing.
std::optional<QString> SectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) {
        return std::nullopt;
    }
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0) {
        return std::nullopt;
    }
    return trimmed.mid(1, close - 1).trimmed();
}

bool IsComment(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

}  // namespace

bool IniFile::Load(const QString& path) {
    lines_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        text = QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    } else {
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    }
    SetText(text);
    return true;
}

void IniFile::SetText(const QString& text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines_ = normalised.split(QLatin1Char('\n'));
    // A final line break leaves one empty element that is not a line of its own.
    if (!lines_.isEmpty() && lines_.constLast().isEmpty()) {
        lines_.removeLast();
    }
}

QString IniFile::Text() const {
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

int IniFile::FindSection(const QString& section) const {
    for (int i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_.at(i));
        if (name && name->compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

int IniFile::FindKey(int sectionLine, const QString& key) const {
    for (int i = sectionLine + 1; i < lines_.size(); ++i) {
        const QString& line = lines_.at(i);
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

int IniFile::SectionEnd(int sectionLine) const {
    int end = sectionLine + 1;
    for (int i = sectionLine + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_.at(i))) {
            break;
        }
        if (!lines_.at(i).trimmed().isEmpty()) {
            end = i + 1;
        }
    }
    return end;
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
    const QString& line = lines_.at(keyLine);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first) {
            value = value.mid(1, value.size() - 2);
        }
    }
    if (bufferChars > 0 && value.size() > bufferChars - 1) {
        value.truncate(bufferChars - 1);
    }
    return value;
}

QString IniFile::String(const QString& section, const QString& key, const QString& fallback,
                        int bufferChars) const {
    QString value = Value(section, key, bufferChars).value_or(fallback);
    if (bufferChars > 0 && value.size() > bufferChars - 1) {
        value.truncate(bufferChars - 1);
    }
    return value;
}

int IniFile::Int(const QString& section, const QString& key, int fallback) const {
    const auto value = Value(section, key);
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
    for (; i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128; ++i) {
        number = number * 10 + (s.at(i).unicode() - '0');
        if (number > 0xFFFFFFFFLL) {
            break;
        }
    }
    // Wraps like the 32-bit integer the profile functions return.
    return static_cast<int>(static_cast<quint32>(negative ? -number : number));
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
    const QString entry = key + QLatin1Char('=') + value;
    int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        if (!lines_.isEmpty() && !lines_.constLast().trimmed().isEmpty()) {
            lines_.append(QString());
        }
        lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines_.append(entry);
        return;
    }
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine >= 0) {
        lines_[keyLine] = entry;
        return;
    }
    lines_.insert(SectionEnd(sectionLine), entry);
}

bool IniFile::Save(const QString& path, const std::function<void()>& beforeCommit) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = Text().toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (beforeCommit) {
        beforeCommit();
    }
    return file.commit();
}
