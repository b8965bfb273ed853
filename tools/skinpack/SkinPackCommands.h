// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QTextStream>

// The skinpack commands; each returns the process exit code (0 success, 1 failure, 2 usage).
//   pack FOLDER OUT.src      pack a skin folder into a package
//   list FILE                the package's header and entries (a folder: what pack would write)
//   verify PATH              load a package or folder as the program does; say why it fails
//   preview PATH OUT.png     draw every look of the skin onto one sheet
int RunSkinPack(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Whether the command needs a GUI application (fonts, cursors, painting).
bool SkinPackNeedsGui(const QStringList& arguments);
