// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Files that appear whole under a name nobody else holds. Errors are errno values, 0 = success.

struct TemporaryFileResult {
    QString path;  // the temporary file, empty on failure
    int error = 0;
};

// Writes bytes to a new hidden file in folder (a name of its own, ".zemra-…" with suffix at the
// end), flushed to disk and closed. On failure nothing is left behind.
TemporaryFileResult WriteTemporaryFile(const QString& folder, const QByteArray& bytes,
                                       const QString& suffix);

// Gives the file `from` the name `to` only while `to` is free: EEXIST, and nothing changes, when
// a file of that name exists. Where the file system cannot rename without replacing, a hard
// link and the removal of the old name do the same; where it has no hard links either, the
// name is checked just before an ordinary rename.
int RenameNoReplace(const QString& from, const QString& to);

// The system's text for an error value.
QString SystemErrorText(int error);
