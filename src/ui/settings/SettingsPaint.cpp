// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings/SettingsPaint.h"

#include <QLinearGradient>
#include <QPainter>

#include "skin/DrawNineSlice.h"

namespace {

const QColor kFace(0xEB, 0xF3, 0xF9);
const QColor kBandTop(0xD7, 0xED, 0xFD);
const QColor kBandBottom(0xDD, 0xF0, 0xFE);
const QColor kSeparator(0xD5, 0xE3, 0xF1);
// The band fills the bottom 40 rows; the white line, 42 rows up, lies over the face two rows above
// the band.
constexpr int kBandHeight = 40;
constexpr int kWhiteLineAboveBottom = 42;
// For a page rect of (151, 40, 410, 340), the frame covers (146, 35, 420, 350), with 2-pixel
// corners left unscaled.
constexpr int kPageFrameMargin = 5;
constexpr int kPageFrameCorner = 2;

// The piece with every pixel of the colour made transparent.
QImage WithoutColour(const QImage& piece, QRgb colour) {
    // Converting to ARGB32 lets each pixel be compared as a QRgb; only exact matches, alpha
    // included, become fully transparent.
    QImage result = piece.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == colour) {
                line[x] = 0;
            }
        }
    }
    return result;
}

// Draws the bottom row's pieces again, all but their face (the colour the middle piece starts
// with), so that the outline and rounded corners show over the band.
void RedrawBottomOutline(QPainter& painter, const SettingsBackdrop& b) {
    if (b.bottomLeft.isNull() || b.bottomMid.isNull() || b.bottomRight.isNull()) {
        return;
    }
    // The face colour is the middle piece's top-left pixel, so every pixel of that colour in the
    // three pieces turns transparent and lets the band show.
    const QRgb face = b.bottomMid.convertToFormat(QImage::Format_ARGB32).pixel(0, 0);
    const int w = b.windowSize.width();
    const int h = b.bottomLeft.height();
    // The pieces lie along the bottom edge at their own height; the middle piece is stretched
    // between the corners, e.g. 560 pixels wide for a 576-pixel window with 8-pixel corners.
    const int top = b.windowSize.height() - h;
    const int lw = b.bottomLeft.width();
    const int rw = b.bottomRight.width();
    painter.drawImage(QRect(0, top, lw, h), WithoutColour(b.bottomLeft, face));
    painter.drawImage(QRect(w - rw, top, rw, h), WithoutColour(b.bottomRight, face));
    painter.drawImage(QRect(lw, top, w - lw - rw, h), WithoutColour(b.bottomMid, face));
}

}  // namespace

void DrawSettingsBackdrop(QPainter& painter, const SettingsBackdrop& b) {
    const int w = b.windowSize.width();
    const int h = b.windowSize.height();
    const int bandTop = h - kBandHeight;
    painter.save();
    // Starting at x = 1 with width w - 2 leaves the one-pixel side borders untouched; the face
    // stops where the band starts.
    painter.fillRect(QRect(1, b.captionHeight, w - 2, bandTop - b.captionHeight), kFace);

    QLinearGradient band(0, bandTop, 0, h);
    band.setColorAt(0, kBandTop);
    band.setColorAt(1, kBandBottom);
    painter.fillRect(QRect(1, bandTop, w - 2, kBandHeight), band);
    // The outline is redrawn after the band and before the white line, so the band cannot hide the
    // rounded corners.
    RedrawBottomOutline(painter, b);
    painter.fillRect(QRect(1, h - kWhiteLineAboveBottom, w - 2, 1), Qt::white);

    if (b.pageFrame != nullptr && !b.pageFrame->isNull()) {
        DrawNineSlice(painter, *b.pageFrame, b.pageFrame->rect(),
                      QSize(kPageFrameCorner, kPageFrameCorner),
                      b.pageRect.adjusted(-kPageFrameMargin, -kPageFrameMargin, kPageFrameMargin,
                                          kPageFrameMargin));
    }
    // The painter's state is saved and restored around all of this.
    painter.restore();
}

void DrawSeparatorPair(QPainter& painter, int left, int right, int y) {
    // An empty or reversed range draws nothing.
    if (right <= left) {
        return;
    }
    painter.fillRect(QRect(left, y, right - left, 1), kSeparator);
    painter.fillRect(QRect(left, y + 1, right - left, 1), Qt::white);
}
