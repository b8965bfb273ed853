// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include "resources/TemplateNoCamera.h"
#include "ui/controls/SkinDialog.h"

struct Services;

// Shown in place of the preview while no camera works (template 139, style 100014): the
// no-camera picture, a link to the driver help page and a link to the settings. The settings
// link posts WM_COMMAND_POSTED with command 1044 to the panel's parent.
class CNoCameraPanel : public SkinDialog {
    Q_OBJECT
  public:
    static constexpr std::uint32_t kStyleId = 100014;
    // The panel's picture, 640 × 480.
    static constexpr int kPictureId = NoCameraIds::kPictureId;
    // The command the settings link posts: the main window's settings link.
    static constexpr int kSettingsCommand = 1044;
    static constexpr QStringView kDriverHelpUrl =
        u"https://bbs.zemrapaizhao.com/thread-29286-1-1.html";

    CNoCameraPanel(Services& services, QWidget* parent);
    ~CNoCameraPanel() override;

  protected:
    bool OnInitDialog() override;
    void DrawFrame(QPainter& painter, const QSize& size) override;

  private:
    void OpenDriverHelp();
    void OpenSettings();

    Services& services_;
};
