#pragma once

#include "ui/controls/SkinDialog.h"

struct Services;

// Shown in place of the preview while no camera works (template 139, style 100014): the
// no-camera picture, a link to the driver help page and a link to the settings. The settings
// link posts WM_COMMAND_POSTED with command 1044 to the panel's parent.
class CNoCameraPanel : public SkinDialog {
    Q_OBJECT
  public:
    CNoCameraPanel(Services& services, QWidget* parent);
    ~CNoCameraPanel() override;

  private:
    Services& services_;
};
