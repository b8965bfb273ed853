// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>
#include <QSize>

#include <array>

#include "skin/SkinLooks.h"

// The outline of a skinned window whose record asks for cut corners (`Style` bit 0): the window's
// rectangle less the key-coloured (magenta) pixels of its four corner pictures, each at its
// corner. The corner regions are made once, from the look; the outline follows any size.
class FrameShape {
  public:
    FrameShape() = default;
    explicit FrameShape(const DialogLook& look);

    // Whether the look cuts the corners (bit 0 and all four corner pictures).
    bool IsShaped() const { return shaped_; }
    // The outline at size, in the window's coordinates; the whole rectangle when not shaped.
    QRegion Outline(const QSize& size) const;

  private:
    bool shaped_ = false;
    // Caption-left, caption-right, bottom-left and bottom-right, each in its picture's
    // coordinates.
    std::array<QRegion, 4> corners_;
    std::array<QSize, 4> pictureSizes_;
};
