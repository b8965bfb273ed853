// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Message box flags and answers, with the values the system's texts are written against.
enum MessageBoxFlags : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};
enum MessageBoxAnswer : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

// One filter of a file dialog: the text shown and its patterns ("*.jpg *.jpeg").
struct FileFilter {
    QString text;
    QString patterns;
};

struct FileDialogRequest {
    QString title;
    QString initialPath;  // a folder, or a file whose folder and name are proposed
    QList<FileFilter> filters;
    int filterIndex = 0;       // in: preselected filter; out: the one the user used
    QString defaultExtension;  // appended (with a dot) to a name typed without one
    bool fileMustExist = false;
};

// Everything that asks the person at the screen. Tests use a double with scripted answers.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A modal message box; returns one of MessageBoxAnswer.
    virtual int MessageBox(QWidget* owner, const QString& text, const QString& caption,
                           unsigned flags) = 0;
    // The chosen path, or nothing when the user cancelled. request.filterIndex is updated.
    virtual std::optional<QString> GetSaveFileName(QWidget* owner, FileDialogRequest& request) = 0;
    virtual std::optional<QString> GetOpenFileName(QWidget* owner, FileDialogRequest& request) = 0;
    // A folder chosen in the folder browser, or nothing when cancelled.
    virtual std::optional<QString> BrowseForFolder(QWidget* owner, const QString& title,
                                                   const QString& initialFolder) = 0;
};
