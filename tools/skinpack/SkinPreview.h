// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class SkinManager;

// Draws a loaded skin onto one sheet: the main window as the program lays it out, then every
// button in every state, every text style, the progress bar, the slider, the dialogs and the
// pictures, so a skin's author sees all of it at once.
class SkinPreview {
  public:
    explicit SkinPreview(const SkinManager& manager) : manager_(manager) {}
    QImage Render() const;

  private:
    const SkinManager& manager_;
};
