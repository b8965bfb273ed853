// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/controls/SkinDialog.h"
#include "ui/controls/layout/LayoutBox.h"
#include "ui/photos/ShootBarModel.h"
#include "ui/photos/StepTimer.h"

class ShootBarHost;
class SkinButton;
struct Services;

// The shooting panel below the preview (template 133, style 100014): shutter, mode menu,
// countdown with sounds and digits, the review actions while a picture is shown.
//
// The host must be complete when the panel is made: the panel reads its shot mode while it
// builds itself (it starts Idle).
class CShootBar : public SkinDialog {
    Q_OBJECT
  public:
    static constexpr std::uint32_t kStyleId = 100014;

    // The countdown runs on countdownTimer (a PreciseStepTimer when none is given).
    CShootBar(ShootBarHost& host, Services& services, QWidget* parent,
              std::unique_ptr<StepTimer> countdownTimer = nullptr);
    ~CShootBar() override;

    // Shows the buttons of the state; a change of state stops the countdown. Setting the state
    // the panel is in changes nothing.
    void SetState(ShootBarState state);
    ShootBarState GetState() const { return state_; }
    // One more shot of the running series; repaints at once.
    void CountShot();
    // Mode button caption and enabling, and which folder button shows, from the host's mode.
    void RefreshMode();
    // What the shutter button does: starts the countdown. Nothing unless a camera runs and the
    // panel is Idle (the only state that shows the shutter).
    void Shoot();

    int CountdownLeft() const { return countdown_.Left(); }
    int ShotsTaken() const { return shotsTaken_; }
    bool IsCountingDown() const { return countdownTimer_->IsActive(); }
    // Milliseconds per step of the running (or last) countdown.
    int CountdownStepMs() const { return countdownStepMs_; }
    // Where the step length comes from; the settings' countdown speed unless replaced.
    void SetCountdownIntervalSource(std::function<int()> source);

  protected:
    bool OnInitDialog() override;
    void DrawFrame(QPainter& painter, const QSize& size) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    SkinButton* Button(int id) const;
    ShootBarButtons ShownButtons() const;
    void ShowButtons(const ShootBarButtons& buttons);
    void BuildLayout();
    void LayOut();
    void CountdownTick();
    void RepaintNow();

    void OpenModeMenu();
    void SaveAs();
    void OpenFolder(const QString& folder);
    void BackToLiveView();

    ShootBarHost& host_;
    Services& services_;
    ShootBarState state_ = ShootBarState::None;
    Countdown countdown_;
    int shotsTaken_ = 0;
    std::unique_ptr<StepTimer> countdownTimer_;
    int countdownStepMs_ = 0;
    std::function<int()> countdownInterval_;
    // Both rows are laid out over the whole panel on every resize; each places its own buttons.
    LayoutBox idleRow_;
    LayoutBox viewingRow_;
    bool layoutBuilt_ = false;
};
