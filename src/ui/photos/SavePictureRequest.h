// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include "platform/Dialogs.h"

// What the shooting panel's "save as" asks the save-file dialog, and how it reads the answer.

// Filters written as "text|patterns|text|patterns||", patterns separated by ";". A pattern
// written as a bare extension ("jpeg") is read as "*.jpeg".
QList<FileFilter> ParseFileFilters(QStringView filters);

// The dialog for the shown picture in shotMode: GIF for emoticons, JPG or BMP for photos, the
// matching default extension, and the selected picture's path as the proposed name.
FileDialogRequest SavePictureRequest(int shotMode, const QString& selectedPath);

// The encoder's MIME type for the chosen file, by its extension in any letter case: bmp, gif and
// png by their own types, everything else JPEG.
QString SaveMimeTypeFor(const QString& path);
