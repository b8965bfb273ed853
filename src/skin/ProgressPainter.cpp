// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ProgressPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "skin/DrawImagePart.h"

int ProgressFilledWidth(const ProgressRecord& record, int barWidth, double fraction) {
    const QMargins inset = record.marginRect.AsMargins();
    // For a bar 200 wide with left and right margins of 5, fraction 0.5 gives 0.5 × 190 = 95.
    const double filled = fraction * (barWidth - inset.left() - inset.right());
    // NaN has no integer value; it counts as nothing filled.
    if (std::isnan(filled)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // Clamping before the cast keeps infinite or huge products inside int; a negative fraction
    // gives a negative width, which PaintProgressBar skips.
    return static_cast<int>(std::clamp(std::trunc(filled), kMin, kMax));
}

void PaintProgressBar(QPainter& painter, const ProgressLook& look, const QRect& bar,
                      int filledWidth) {
    // The frame is drawn even when nothing is filled.
    DrawSkinImage(painter, look.frame, bar, look.frame.rect(), look.record.roundSize.AsSize());
    if (filledWidth <= 0) {
        return;
    }
    const QMargins inset = look.record.marginRect.AsMargins();
    // The step rectangle starts inside the left and top margins and loses the top and bottom
    // margins from its height.
    DrawImagePart(painter, look.step,
                  QRect(bar.left() + inset.left(), bar.top() + inset.top(), filledWidth,
                        bar.height() - inset.top() - inset.bottom()),
                  look.step.rect(), look.record.imageAttri != 0);
}
