// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/photos/ShootBarPaint.h"

#include <QImage>
#include <QPainter>

#include "skin/SkinManager.h"
#include "ui/controls/WindowBufferCache.h"
#include "ui/photos/ShootBarModel.h"

namespace {

// Width of each end of the top edge that is drawn unstretched.
constexpr int kTopEdgeEndWidth = 2;

// A null image gives an empty size, so the layout still gets a size for every part when the skin
// lacks one.
QSize SizeOf(const QImage* image) {
    return image ? image->size() : QSize(0, 0);
}

// Skips a null pointer or a null image, so a missing skin image leaves its slot blank.
void DrawAt(QPainter& painter, QPoint position, const QImage* image) {
    if (image != nullptr && !image->isNull()) {
        painter.drawImage(position, *image);
    }
}

}  // namespace

void DrawShootBarTopEdge(QPainter& painter, int clientWidth) {
    const QImage* edge = SkinManager::Instance().ImageOf(ShootBarImages::kTopEdge);
    if (edge == nullptr || edge->isNull()) {
        return;
    }
    const int h = edge->height();
    // The end width is capped at half the image width so the two ends never overlap: a
    // 10-pixel-wide image gives end 2 and middle 6, a 3-pixel one end 1 and middle 1.
    const int end = std::min(kTopEdgeEndWidth, edge->width() / 2);
    const int middle = edge->width() - 2 * end;
    DrawImagePart(painter, *edge, QRect(0, 0, end, h), QRect(0, 0, end, h), false);
    // The right end is taken from the image's last end columns and placed flush against
    // clientWidth.
    DrawImagePart(painter, *edge, QRect(clientWidth - end, 0, end, h),
                  QRect(edge->width() - end, 0, end, h), false);
    // A 4-pixel-wide image leaves a middle of 0, and then only the two ends are drawn.
    if (middle > 0) {
        DrawImagePart(painter, *edge, QRect(end, 0, clientWidth - 2 * end, h),
                      QRect(end, 0, middle, h), false);
    }
}

void DrawCountdownDisplay(QPainter& painter, QSize client, int countdownLeft, int shotsTaken) {
    const SkinManager& skin = SkinManager::Instance();
    const QImage* cell = skin.ImageOf(ShootBarImages::kHighlightCell);
    const QImage* digits[3] = {skin.ImageOf(ShootBarImages::kDigit3),
                               skin.ImageOf(ShootBarImages::kDigit2),
                               skin.ImageOf(ShootBarImages::kDigit1)};
    const QImage* indicator = skin.ImageOf(IndicatorImageId(shotsTaken));

    // Positions come from the actual skin image sizes, so every part must be sized before anything
    // is drawn; a missing image counts as 0 × 0.
    const CountdownGeometry g = LayoutCountdown(
        client, SizeOf(cell), {SizeOf(digits[0]), SizeOf(digits[1]), SizeOf(digits[2])},
        SizeOf(indicator));
    for (int i = 0; i < 3; ++i) {
        // Cell i shows the digit 3 - i.
        if (countdownLeft == 3 - i) {
            DrawAt(painter, g.cells[i], cell);
        }
        DrawAt(painter, g.digits[i], digits[i]);
    }
    DrawAt(painter, g.indicator, indicator);
}
