// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <memory>

#include "ui/controls/layout/LayoutBox.h"

class QWidget;
class SkinDialog;

// The windows the main window's layout places, besides the controls of its template.
struct MainLayoutWindows {
    QWidget* shootBar = nullptr;
    QWidget* photoStrip = nullptr;
    QWidget* emoticonStrip = nullptr;
    QWidget* gallery = nullptr;  // where the gallery page goes
    QWidget* noCameraPanel = nullptr;
};

// The main window's layout: three columns in a box layout (camera and effect controls, the
// preview with the shooting panel and the strip, the scene gallery), then the controls placed
// by hand over the caption band and over one another. Where the window is smaller than its
// template (a small screen), the centre column gives up the room: the preview shrinks keeping
// its aspect ratio, the shooting panel and the strip narrow with it.
class MainLayout {
  public:
    // Fixed sizes of the centre column, in pixels.
    static constexpr QSize kPreviewSize{640, 480};
    static constexpr QSize kShootBarSize{640, 73};
    static constexpr QSize kStripSize{640, 81};
    // Places of the controls in the caption band.
    static constexpr int kPhotoTabX = 174;
    static constexpr int kEmoticonTabX = 286;
    static constexpr QSize kModeTabSize{98, 29};
    static constexpr int kSettingsLinkFromRight = 140;
    static constexpr QSize kSettingsLinkSize{40, 20};
    // The narrowest the centre column gets: the shooting panel's buttons of the picture view
    // side by side with their gaps.
    static constexpr int kLeastCentreWidth = 493;

    MainLayout(SkinDialog& window, const MainLayoutWindows& windows);
    ~MainLayout();

    // One layout pass for the window's current size, then the hand-placed controls.
    void Arrange();
    // The rectangle the box layout was given in the last pass.
    QRect RootArea() const { return rootArea_; }
    // The smallest window that holds every control: the side columns at their widths and the
    // centre column at its least width, with the preview scaled down to it.
    QSize MinimumWindowSize() const;

  private:
    void Build();
    QRect ComputeRootArea() const;

    SkinDialog& window_;
    MainLayoutWindows windows_;
    std::unique_ptr<LayoutBox> root_;
    LayoutBox* left_ = nullptr;
    LayoutBox* centre_ = nullptr;
    LayoutBox* right_ = nullptr;
    QRect rootArea_;
};
