#pragma once

#include "ui/controls/SkinDialog.h"
#include "ui/photos/ShootBarModel.h"

class ShootBarHost;
struct Services;

// The shooting panel below the preview (template 133, style 100014): shutter, mode menu,
// countdown with sounds and digits, the review actions while a picture is shown.
class CShootBar : public SkinDialog {
    Q_OBJECT
  public:
    CShootBar(ShootBarHost& host, Services& services, QWidget* parent);
    ~CShootBar() override;

    void SetState(ShootBarState state);
    ShootBarState GetState() const { return state_; }
    // One more shot of the running series; repaints at once.
    void CountShot();
    // Mode button caption and enabling, and which folder button shows, from the host's mode.
    void RefreshMode();

  private:
    ShootBarHost& host_;
    Services& services_;
    ShootBarState state_ = ShootBarState::None;
};
