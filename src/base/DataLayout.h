// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the program's data lives. Every folder string ends with "/".
//
// A portable program (the build tree, an unpacked folder) keeps everything in the folder "Data/"
// beside it. An installed program reads its skin, sounds and shipped scenes from the read-only
// share folder and keeps what the user changes (config.ini, Temp/, the scenes the user adds) in
// $XDG_DATA_HOME/zemrapaizhao/. ZEMRA_DATA_DIR puts everything in one folder of its own.
struct DataLayout {
    // config.ini, Temp/ and the user's scene folder.
    QString userFolder;
    // Skin/, Sound/ and the shipped scene folder; the same as userFolder unless installed.
    QString sharedFolder;

    bool IsPerUser() const { return userFolder != sharedFolder; }

    // The rule: ZEMRA_DATA_DIR (overrideFolder) wins. Else a writable "Data/" beside the program
    // makes it portable. Else, when the installed share folder exists or the program's folder is
    // not writable, it is installed: shared data from the share folder (or a read-only "Data/"
    // beside the program), user data under dataHome + "zemrapaizhao/". Else portable, with
    // "Data/" to be made.
    static DataLayout Find(const QString& programFolder, const QString& overrideFolder,
                           const QString& dataHome);
    // The rule applied to this process: its folder, ZEMRA_DATA_DIR and $XDG_DATA_HOME.
    static DataLayout ForThisProgram();
};

// The folder of an installed program's private modules (the updater module), from the
// program's folder.
QString InstalledModuleFolder(const QString& programFolder);
