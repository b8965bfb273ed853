// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/MainDecorations.h"

#include <QImage>
#include <QPainter>

#include "ui/controls/WindowBufferCache.h"

namespace {

// The caption background in three parts: 2 pixels left, the middle column stretched, 2 right.
void DrawCaptionBackground(QPainter& painter, const QImage& image, const QRect& caption) {
    // Images narrower than 5 pixels are skipped, since the three parts need 2 columns on the left,
    // 1 middle column to stretch and 2 on the right.
    if (image.width() < 5) {
        return;
    }
    const int h = image.height();
    // The background starts 6 pixels left of and 3 above the caption and reaches 110 pixels past
    // its right edge, at the image's own height: a caption at x 12, width 60 gives x 6 to 175.
    const QRect area(caption.left() - 6, caption.top() - 3, caption.width() + 110, h);
    DrawImagePart(painter, image, QRect(area.left(), area.top(), 2, h), QRect(0, 0, 2, h), false);
    DrawImagePart(painter, image, QRect(area.left() + 2, area.top(), area.width() - 4, h),
                  QRect(2, 0, 1, h), false);
    // area.right() is left + width - 1, so right - 1 starts the last two columns; with x 6 to 175
    // they are 174 and 175.
    DrawImagePart(painter, image, QRect(area.right() - 1, area.top(), 2, h),
                  QRect(image.width() - 2, 0, 2, h), false);
}

}  // namespace

void DrawMainDecorations(QPainter& painter, const MainDecorations& d) {
    const QColor band = QColor::fromRgba(kSideBandArgb);
    const int top = d.captionHeight;
    // The bands run between the caption and the bottom border.
    const int height = d.windowSize.height() - d.captionHeight - d.bottomBorderHeight;
    painter.fillRect(QRect(1, top, kLeftBandWidth, height), band);
    painter.fillRect(QRect(d.windowSize.width() - d.rightBorderWidth - kRightBandWidth, top,
                           kRightBandWidth, height),
                     band);
    // With the picture missing only the caption backgrounds are skipped; the bands and margins are
    // still painted.
    if (d.captionBackground != nullptr) {
        DrawCaptionBackground(painter, *d.captionBackground, d.cameraCaption);
        DrawCaptionBackground(painter, *d.captionBackground, d.effectCaption);
    }
    const QRect list = d.effectList;
    painter.fillRect(
        QRect(list.left() - kEffectMarginWidth, list.top(), kEffectMarginWidth, list.height()),
        Qt::white);
    // list.right() + 1 is the first column past the list, so the two white margins touch it on
    // both sides without covering it.
    painter.fillRect(QRect(list.right() + 1, list.top(), kEffectMarginWidth, list.height()),
                     Qt::white);
}
