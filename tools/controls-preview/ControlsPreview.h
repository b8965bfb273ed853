// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>

#include "ui/controls/SkinDialog.h"

// One of every skinned control of the skin, each in a state it can be put in (pressed, hovered,
// checked, disabled, visited, empty and full, animated), on a window with the main window's
// frame. The pop-up menu of its mode button shows a menu from a template.
class ControlsPreview : public SkinDialog {
    Q_OBJECT

  public:
    // The main window's frame in the default skin.
    static constexpr std::uint32_t kWindowStyleId = 100016;

    explicit ControlsPreview(QWidget* parent = nullptr);

    // Whether the skin had every style the preview asks for.
    bool IsComplete() const { return complete_; }
    // Puts the controls into the states the preview shows. Moving the mouse over them afterwards
    // changes them as it would anywhere.
    void ShowStates();
    // The window as it shows on the screen, with the corners its shape cuts away filled with a
    // neutral desk colour.
    QImage Screenshot();

  protected:
    bool OnInitDialog() override;

  private:
    void OpenModeMenu();

    bool complete_ = false;
};
