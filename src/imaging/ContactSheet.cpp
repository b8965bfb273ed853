// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/ContactSheet.h"

#include <QPainter>

QRect ContactSheet::CellRect(QSize sheet, int cell) {
    const int w = sheet.width();
    const int h = sheet.height();
    // Even cells go in the left column and odd ones in the right; cells 0 and 1 form the top row.
    const int x = (cell % 2 == 0) ? 2 : w / 2 + 1;
    const int y = (cell < 2) ? 2 : h / 2 + 1;
    // For a 640 × 480 sheet, cell 3 is at (321, 241), size 317 × 237.
    return QRect(x, y, w / 2 - 3, h / 2 - 3);
}

void ContactSheet::Place(const QImage& shot, int cell) {
    if (shot.isNull() || cell < 0 || cell >= kCells) {
        return;
    }
    // A shot of another size starts a fresh white sheet, discarding the cells drawn before.
    if (sheet_.size() != shot.size()) {
        sheet_ = QImage(shot.size(), QImage::Format_ARGB32);
        sheet_.fill(0xFFFFFFFF);
    }
    const QRect target = CellRect(sheet_.size(), cell);
    // A sheet narrower or lower than 8 pixels gives an empty cell, and nothing is drawn.
    if (target.isEmpty()) {
        return;
    }
    // Stretched to fill the cell exactly, without keeping proportions.
    const QImage thumbnail =
        shot.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&sheet_);
    painter.drawImage(target.topLeft(), thumbnail);
}
