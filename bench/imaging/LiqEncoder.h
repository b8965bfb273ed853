// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The reference quantiser for the emoticon benchmark: one palette shared by all frames, built
// and applied (dithered) by libimagequant at the given speed (1 slowest, best .. 10 fastest),
// written as a looping GIF by the same writer as ours. The frames are converted to its RGBA
// input before it starts; that conversion is not part of the work it is timed on.
class LiqEncoder {
  public:
    LiqEncoder(const QList<QImage>& frames, int speed);
    // Quantises, remaps and writes the file; false on any failure.
    bool Encode(const QString& gifPath, int delayCs) const;

  private:
    QList<QImage> rgba_;
    int speed_;
};
