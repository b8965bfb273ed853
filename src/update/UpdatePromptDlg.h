// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modules/updater/zmrppup.h"
#include "ui/controls/SkinDialog.h"

struct Services;

// Offers a newer version (template 896): the sentence with its version, the list of
// improvements, and "立即升级(&U)" (ends with 1), "暂不升级(&C)" (ends with 2, as does the close
// box) and "详细信息(&I)" (opens the details page).
class CUpdatePromptDlg : public SkinDialog {
    Q_OBJECT

  public:
    // Keeps its own copy of the whole record.
    CUpdatePromptDlg(const ZmrUpdateInfo& info, Services& services, QWidget* parent = nullptr);

    // "Zemra拍照检测到有最新版本%s, 您是否要升级到最新版本?" with the record's version.
    QString Sentence() const;
    // Where the sentence is drawn, in window pixels.
    static const QRect kSentenceRect;

    void reject() override;

  protected:
    bool OnInitDialog() override;
    void DrawFrame(QPainter& painter, const QSize& size) override;

  private:
    void OpenDetails();

    ZmrUpdateInfo info_;
    Services& services_;
};

// The text of a UTF-16 field of the record, up to its terminating zero or the field's end.
template <std::size_t Units>
QString UpdateInfoText(const ZmrChar (&field)[Units]) {
    std::size_t length = 0;
    while (length < Units && field[length] != 0) {
        ++length;
    }
    return QString::fromUtf16(field, qsizetype(length));
}

// True for the http and https addresses the program is willing to open.
bool IsWebAddress(const QString& address);
