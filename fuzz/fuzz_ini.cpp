// Feeds arbitrary bytes to the settings file reader, then checks that writing a value and reading
// it back agree and that the text survives a second parse unchanged.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniFile ini;
    ini.SetText(text);
    for (const char* section : {"Device", "Standard", "Ohter", "Online"}) {
        for (const char* key : {"devicename", "sound", "photopath", "gifsize", "statserver"}) {
            ini.Value(QLatin1String(section), QLatin1String(key), 261);
            ini.Int(QLatin1String(section), QLatin1String(key), 1);
        }
    }

    ini.SetValue(QStringLiteral("Ohter"), QStringLiteral("photopath"), QStringLiteral("/a b/c/"));
    ini.SetValue(QStringLiteral("Zemra"), QStringLiteral("key"), QStringLiteral("42"));
    if (ini.Value(QStringLiteral("ohter"), QStringLiteral("PHOTOPATH")) !=
            QStringLiteral("/a b/c/") ||
        ini.Int(QStringLiteral("zemra"), QStringLiteral("key"), 0) != 42) {
        std::abort();
    }

    // What was written reads back as the same lines.
    IniFile again;
    again.SetText(ini.Text());
    if (again.Text() != ini.Text()) {
        std::abort();
    }
    return 0;
}
