#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// An INI file held as its lines, so that writing it back keeps every section, key, comment and
// blank line it had. Section and key names compare without case; the first occurrence counts.
class IniFile {
  public:
    IniFile() = default;

    // Reads the file (UTF-8, with or without byte-order mark; UTF-16 with a byte-order mark).
    // A missing or unreadable file gives an empty one; false tells that nothing was read.
    bool Load(const QString& path);
    // Parses text held in memory.
    void SetText(const QString& text);
    QString Text() const;

    // The value as the profile functions return it: trimmed, one pair of surrounding quotes
    // removed, cut to bufferChars − 1 characters. Nothing when the section or key is absent.
    std::optional<QString> Value(const QString& section, const QString& key,
                                 int bufferChars = 0) const;
    QString String(const QString& section, const QString& key, const QString& fallback,
                   int bufferChars) const;
    // Leading decimal number of the value (sign allowed, the rest ignored); the fallback when
    // the key is absent or its value empty.
    int Int(const QString& section, const QString& key, int fallback) const;

    // Replaces the first occurrence of the key, or adds it at the end of its section (which is
    // added at the end of the file when absent).
    void SetValue(const QString& section, const QString& key, const QString& value);

    // Writes the whole file atomically: a crash while writing leaves the previous file intact.
    // beforeCommit runs when the new content is written but not yet in place (tests).
    bool Save(const QString& path, const std::function<void()>& beforeCommit = {}) const;

  private:
    // Line index of the section header, or −1.
    int FindSection(const QString& section) const;
    // Line index of the key inside the section starting at sectionLine, or −1.
    int FindKey(int sectionLine, const QString& key) const;
    // Index one past the section's last non-blank line.
    int SectionEnd(int sectionLine) const;

    QStringList lines_;
};
