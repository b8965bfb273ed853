// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// A Qt button paired with the Windows-style answer returned when that button is clicked.
struct ButtonChoice {
    QMessageBox::StandardButton button;
    int answer;
};

// The low four bits of flags pick the button set, and MB_OK or any unlisted value gives a single
// Ok. The order matters, because MB_DEFBUTTON2 picks the second entry.
QList<ButtonChoice> ButtonsOf(unsigned flags) {
    switch (flags & 0xF) {
        case MB_OKCANCEL:
            return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        case MB_YESNOCANCEL:
            return {{QMessageBox::Yes, IDYES},
                    {QMessageBox::No, IDNO},
                    {QMessageBox::Cancel, IDCANCEL}};
        case MB_YESNO:
            return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        case MB_RETRYCANCEL:
            return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        default:
            return {{QMessageBox::Ok, IDOK}};
    }
}

// Bits 0xF0 pick the icon, so MB_YESNO | MB_ICONQUESTION (0x24) masks to 0x20 and gives Question.
QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & 0xF0) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Builds Qt's filter string from "text (patterns)" entries joined by ";;". An empty list gives an
// empty string.
QString FilterString(const QList<FileFilter>& filters) {
    QStringList parts;
    for (const FileFilter& f : filters) {
        parts << QStringLiteral("%1 (%2)").arg(f.text, f.patterns);
    }
    return parts.join(QStringLiteral(";;"));
}

// Serves both the open and the save dialog. request.filterIndex is read to preselect a filter and
// is overwritten only when the user accepts.
std::optional<QString> RunFileDialog(QWidget* owner, FileDialogRequest& request, bool save) {
    QFileDialog dialog(owner, request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // Filter texts already name their patterns ("JPG 格式(*.jpg; *.jpeg)").
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // Splitting the joined string again makes filterIndex refer to the very strings given to
    // setNameFilters and selectNameFilter.
    const QStringList filterTexts = FilterString(request.filters).split(QStringLiteral(";;"));
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(filterTexts);
        // An index out of range leaves Qt's default, the first filter.
        if (request.filterIndex >= 0 && request.filterIndex < filterTexts.size()) {
            dialog.selectNameFilter(filterTexts.at(request.filterIndex));
        }
    }
    if (!request.defaultExtension.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultExtension);
    }
    // A folder path opens in that folder. Any other path opens in its parent with its name
    // proposed, whether or not that file exists.
    QFileInfo initial(request.initialPath);
    if (!request.initialPath.isEmpty()) {
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // indexOf gives -1 when the chosen filter is not in the list, for example with no filters at
    // all, and that is clamped to 0.
    request.filterIndex =
        std::max<int>(0, static_cast<int>(filterTexts.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}

}  // namespace

int DesktopDialogs::MessageBox(QWidget* owner, const QString& text, const QString& caption,
                               unsigned flags) {
    QMessageBox box(IconOf(flags), caption, text, QMessageBox::NoButton, owner);
    const QList<ButtonChoice> buttons = ButtonsOf(flags);
    for (const ButtonChoice& choice : buttons) {
        box.addButton(choice.button);
    }
    // The second button is the default only with MB_DEFBUTTON2 and a set that has a second button,
    // so MB_OK | MB_DEFBUTTON2 keeps Ok as the default.
    const int defaultIndex = (flags & MB_DEFBUTTON2) != 0 ? 1 : 0;
    if (defaultIndex < buttons.size()) {
        box.setDefaultButton(buttons.at(defaultIndex).button);
    }
    box.exec();
    // Closing the box without a click gives NoButton here, which matches none of the choices
    // below.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonChoice& choice : buttons) {
        if (choice.button == clicked) {
            return choice.answer;
        }
    }
    // Closed with the window's close button or Escape: the answer a Windows box gives then.
    if (buttons.size() == 1) {
        return IDOK;
    }
    // A yes/no box has no Cancel, so it answers IDNO; every other set with several buttons answers
    // IDCANCEL.
    return (flags & 0xF) == MB_YESNO ? IDNO : IDCANCEL;
}

std::optional<QString> DesktopDialogs::GetSaveFileName(QWidget* owner, FileDialogRequest& request) {
    return RunFileDialog(owner, request, true);
}

std::optional<QString> DesktopDialogs::GetOpenFileName(QWidget* owner, FileDialogRequest& request) {
    return RunFileDialog(owner, request, false);
}

std::optional<QString> DesktopDialogs::BrowseForFolder(QWidget* owner, const QString& title,
                                                       const QString& initialFolder) {
    // Qt returns an empty string on cancel, and that becomes nothing.
    const QString folder = QFileDialog::getExistingDirectory(owner, title, initialFolder);
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder;
}
