// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/RegionFromColour.h"

#include <QList>

QRegion RegionFromColour(const QImage& image, SkinColour colour) {
    if (image.isNull()) {
        return {};
    }
    // Other formats are converted so every scan line is a row of 32-bit QRgb values.
    const QImage pixels =
        (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32)
            ? image
            : image.convertToFormat(QImage::Format_ARGB32);
    // A skin colour has red in its low byte and a QRgb has blue there, so the bytes are reordered;
    // magenta 0x00FF00FF maps to qRgb(255, 0, 255).
    const QRgb wanted =
        qRgb(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF)) & 0x00FFFFFFu;
    const int width = pixels.width();
    const int height = pixels.height();

    // Runs of one row; a row whose runs equal the row above extends that band downwards, which
    // keeps the region in the banded form QRegion::setRects expects.
    QList<QRect> rects;
    qsizetype bandStart = 0;
    QList<QRect> row;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        row.clear();
        int x = 0;
        while (x < width) {
            if ((line[x] & 0x00FFFFFFu) != wanted) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && (line[x] & 0x00FFFFFFu) == wanted) {
                ++x;
            }
            row.append(QRect(start, y, x - start, 1));
        }
        // A row joins the current band only when that band ends on the row just above and has the
        // same number of runs with the same edges; a 3×3 square of the colour thus becomes one
        // rectangle three rows tall.
        bool sameAsBand = !row.isEmpty() && rects.size() - bandStart == row.size() &&
                          rects.last().bottom() == y - 1;
        for (qsizetype i = 0; sameAsBand && i < row.size(); ++i) {
            const QRect& above = rects[bandStart + i];
            sameAsBand = above.left() == row[i].left() && above.right() == row[i].right();
        }
        if (sameAsBand) {
            for (qsizetype i = bandStart; i < rects.size(); ++i) {
                rects[i].setBottom(y);
            }
        } else if (!row.isEmpty()) {
            bandStart = rects.size();
            rects.append(row);
        }
    }
    QRegion region;
    if (!rects.isEmpty()) {
        region.setRects(rects.constData(), int(rects.size()));
    }
    return region;
}
