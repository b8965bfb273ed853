// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The texts of one progress report: megabytes received and in all, and the per cent.
struct UpdateProgressTexts {
    QString megabytes;
    QString percent;
};

// received is read as unsigned, total as signed. A total of 0 or less is unknown: the megabytes
// received are shown without a total and no per cent.
UpdateProgressTexts FormatUpdateProgress(quint32 received, qint32 total);

// Where the setup file goes: tempFolder + "varizure_vezed" + the extension of the file named in
// the download address (letters and digits only; none when it has none).
QString SetupFilePath(const QString& tempFolder, const QString& downloadUrl);
