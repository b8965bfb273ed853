// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/FrameShape.h"

#include "skin/RegionFromColour.h"

// Computes the outline of a window with cut corners. The constructor decides once whether the look
// is shaped and keeps each corner picture's key-coloured region and size. Outline subtracts those
// regions, placed at the window's corners, from the full rectangle.
FrameShape::FrameShape(const DialogLook& look) {
    const QImage* pictures[4] = {&look.captionLeft, &look.captionRight, &look.bottomLeft,
                                 &look.bottomRight};
    if (!(look.record.style & 1)) {
        return;
    }
    for (const QImage* picture : pictures) {
        if (picture->isNull()) {
            return;
        }
    }
    for (int i = 0; i < 4; ++i) {
        corners_[i] = RegionFromColour(*pictures[i], kSkinKeyColour);
        pictureSizes_[i] = pictures[i]->size();
    }
    shaped_ = true;
}

QRegion FrameShape::Outline(const QSize& size) const {
    const int w = size.width();
    const int h = size.height();
    QRegion outline(0, 0, w, h);
    if (!shaped_) {
        return outline;
    }
    outline -= corners_[0];
    // Each region moves so that its picture's far edge meets the window's edge. A width of 300
    // with a 12-wide picture gives an offset of 288.
    outline -= corners_[1].translated(w - pictureSizes_[1].width(), 0);
    outline -= corners_[2].translated(0, h - pictureSizes_[2].height());
    outline -= corners_[3].translated(w - pictureSizes_[3].width(), h - pictureSizes_[3].height());
    return outline;
}
