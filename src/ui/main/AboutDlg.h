// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/controls/SkinDialog.h"

// The About box (template 100): the program's name, version and purpose, and an OK button.
class AboutDlg : public SkinDialog {
    Q_OBJECT
  public:
    // programIcon: the picture shown beside the name (the main window's icon).
    explicit AboutDlg(const QImage& programIcon, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;

  private:
    QImage programIcon_;
};
