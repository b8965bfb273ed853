// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "ui/settings/SettingsPage.h"

class QLineEdit;

// The advanced page (template 142): countdown speed, photo folder, emoticon speed, emoticon
// folder and emoticon size.
class CAdvancedPage : public SettingsPage {
    Q_OBJECT

  public:
    // One of the two folder rows: its edit box, browse button and links, the folder browser's
    // title, the message shown when the folder cannot be used, and the settings it edits.
    struct FolderRow {
        int edit;
        int browse;
        int open;
        int restore;
        QStringView browseTitle;
        QStringView refusal;
        QString (*defaultFolder)();
        QString (*stored)(bool ensure);
        void (*store)(const QString& folder);
        int reloadMessage;
    };
    static const FolderRow kPhotoRow;
    static const FolderRow kEmoticonRow;

    CAdvancedPage(const SettingsContext& context, QWidget* parent);
    ~CAdvancedPage() override;

    // Countdown speed, photo folder, emoticon speed, emoticon folder, emoticon size, in this
    // order. A folder that cannot be used stops the saving with its message; a changed folder
    // has the main window reload its strip.
    bool Save() override;

    QLineEdit* FolderEdit(const FolderRow& row) const;

  protected:
    bool OnInitDialog() override;
    void DrawFrame(QPainter& painter, const QSize& size) override;

  private:
    void ConnectFolderRow(const FolderRow& row);
    void BrowseFolder(const FolderRow& row);
    void OpenFolder(const FolderRow& row);
    void RestoreDefault(const FolderRow& row);
    bool SaveFolder(const FolderRow& row);

    RadioGroup* countdownSpeed_ = nullptr;
    RadioGroup* emoticonSpeed_ = nullptr;
    RadioGroup* emoticonSize_ = nullptr;
};
