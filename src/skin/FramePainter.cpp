// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/FramePainter.h"

#include <QFontMetrics>
#include <QPainter>

#include "skin/DrawImagePart.h"

namespace {

// Paints skinned window frames from a DialogLook. The nine frame pictures form three rows, each
// with a left picture, a stretched middle and a right picture. The caption gets its icon and
// title, and helpers give the caption height and the caption button places.
QRect Whole(const QImage& image) {
    return QRect(QPoint(0, 0), image.size());
}

}  // namespace

bool HasAllFramePictures(const DialogLook& look) {
    return !look.captionLeft.isNull() && !look.captionMid.isNull() && !look.captionRight.isNull() &&
           !look.borderLeft.isNull() && !look.background.isNull() && !look.borderRight.isNull() &&
           !look.bottomLeft.isNull() && !look.bottomMid.isNull() && !look.bottomRight.isNull();
}

bool ShowsParentPicture(const DialogLook& look) {
    // When all nine pictures are present, the background colour plays no part in this.
    return !HasAllFramePictures(look) && look.record.bkgColor == kSkinKeyColour;
}

int FrameCaptionHeight(const DialogRecord& record, int desktopCaptionHeight) {
    // A record height of 0 gives the desktop's value.
    return record.captionHeight != 0 ? int(record.captionHeight) : desktopCaptionHeight;
}

QRect CaptionButtonRect(const StyleRect& place, int windowWidth) {
    const int* v = place.values;
    // For example, a place of 60,4,20,18 in a window 300 wide gives a button at x 240, y 4, 20 by
    // 18.
    return QRect(windowWidth - v[0], v[1], v[2], v[3]);
}

void PaintFrameRows(QPainter& painter, const DialogLook& look, const QSize& size,
                    std::uint32_t rows) {
    const int w = size.width();
    const int h = size.height();
    // Without the full set, the window gets a flat fill, or nothing when the colour is the key
    // colour.
    if (!HasAllFramePictures(look)) {
        if (look.record.bkgColor != kSkinKeyColour) {
            painter.fillRect(QRect(0, 0, w, h), ToQColor(look.record.bkgColor));
        }
        return;
    }
    // Row heights come from the caption-left and bottom-left pictures; the other pictures in each
    // row stretch to those heights.
    const int ch = look.captionLeft.height();
    const int bh = look.bottomLeft.height();
    // Left and right pictures at their own widths, the middle one stretched between them.
    const auto row = [&](const QImage& left, const QImage& middle, const QImage& right, int top,
                         int height, bool tileMiddle) {
        const int lw = left.width();
        const int rw = right.width();
        // With w 200, lw 8 and rw 10, the middle spans 182 pixels from x 8. When w is less than lw
        // + rw, the width is negative and DrawImagePart skips it.
        DrawImagePart(painter, left, QRect(0, top, lw, height), Whole(left), false);
        DrawImagePart(painter, right, QRect(w - rw, top, rw, height), Whole(right), false);
        DrawImagePart(painter, middle, QRect(lw, top, w - lw - rw, height), Whole(middle),
                      tileMiddle);
    };
    if (rows & FrameRows::kCaption) {
        row(look.captionLeft, look.captionMid, look.captionRight, 0, ch, false);
    }
    if (rows & FrameRows::kBottom) {
        row(look.bottomLeft, look.bottomMid, look.bottomRight, h - bh, bh, false);
    }
    // The middle row fills the space between the caption and bottom rows. With h 300, ch 30 and bh
    // 8, it is 262 tall starting at y 30.
    if (rows & FrameRows::kMiddle) {
        row(look.borderLeft, look.background, look.borderRight, ch, h - bh - ch,
            look.record.bkgImageAttri != 0);
    }
}

void PaintFrameCaption(QPainter& painter, const DialogLook& look, const QString& title,
                       const QFont& fallbackFont, const QColor& fallbackColour) {
    if (!look.icon.isNull()) {
        // The icon is stretched to its rectangle.
        DrawImagePart(painter, look.icon, look.record.iconRect.AsRect(), Whole(look.icon), false);
    }
    // Style bit 1 hides the title.
    if (title.isEmpty() || (look.record.style & 2)) {
        return;
    }
    painter.save();
    const QFont titleFont = look.titleFont.value_or(fallbackFont);
    painter.setFont(titleFont);
    // The key colour means the record sets no colour, so the fallback is used.
    painter.setPen(look.record.titleColor == kSkinKeyColour ? fallbackColour
                                                            : ToQColor(look.record.titleColor));
    const QFontMetrics metrics(titleFont);
    // drawText at a point places the baseline there, so the ascent is added to put the top of the
    // text at titleOffset. An offset of (24,6) with an ascent of 12 gives a baseline at y 18.
    painter.drawText(look.record.titleOffset.AsPoint() + QPoint(0, metrics.ascent()), title);
    painter.restore();
}
