// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// The 2 × 2 contact sheet of a continuous series: the four shots in reading order, each reduced
// to (W/2 − 3) × (H/2 − 3) on a white sheet of the shots' size W × H, with white margins.
class ContactSheet {
  public:
    static constexpr int kCells = 4;

    // Where the shot of cell 0–3 goes on a sheet of that size.
    static QRect CellRect(QSize sheet, int cell);

    // Draws shot into its cell. The sheet is made (opaque white) for the first shot and made
    // anew when a shot of another size arrives, so a sheet never mixes two sizes.
    void Place(const QImage& shot, int cell);

    // The sheet as it stands; null before the first shot.
    const QImage& Image() const { return sheet_; }

  private:
    QImage sheet_;
};
