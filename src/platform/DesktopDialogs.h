// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

// Dialogs shown with Qt's standard message box and file dialogs.
class DesktopDialogs : public Dialogs {
  public:
    // Maps MessageBoxFlags onto a QMessageBox and turns the clicked button back into a
    // MessageBoxAnswer.
    int MessageBox(QWidget* owner, const QString& text, const QString& caption,
                   unsigned flags) override;
    // Both run a modal QFileDialog, and filterIndex is updated only when the user accepts.
    std::optional<QString> GetSaveFileName(QWidget* owner, FileDialogRequest& request) override;
    std::optional<QString> GetOpenFileName(QWidget* owner, FileDialogRequest& request) override;
    // Uses Qt's folder picker.
    std::optional<QString> BrowseForFolder(QWidget* owner, const QString& title,
                                           const QString& initialFolder) override;
};
