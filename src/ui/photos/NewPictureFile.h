// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Puts a finished picture file into a picture folder under the next free number: the bytes go to
// a temporary file in that folder first, and the file takes its name only when it is complete,
// under a number still free at that moment (another program may take one meanwhile). An
// existing file is never replaced and a half-written one never carries a picture's name.
struct NewPictureFile {
    QString path;    // the file's final path; empty on failure
    int number = 0;  // its number
    int error = 0;   // errno of the failure, 0 on success
    bool ok() const { return error == 0 && !path.isEmpty(); }
};

// folder ends with "/"; the search for a free number starts at firstNumber.
NewPictureFile WriteNewPictureFile(const QString& folder, QStringView extension,
                                   const QByteArray& bytes, int firstNumber = 1);

// The message for a picture that could not be saved: what was lost, the folder and the reason in
// words a user reads (the system's own text where there are none of ours).
QString SaveFailedMessage(bool emoticon, const QString& folder, int error);
