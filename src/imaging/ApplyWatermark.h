// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "modules/imagelib/ImageObject.h"

class QImage;

// Pixels between the watermark and the right and bottom edges of the emoticon frame.
constexpr int kWatermarkMarginPx = 2;

// Stamps a watermark into the bottom-right corner of an emoticon frame (already at the emoticon
// size). The kind is the setting's: 0 none, 1 skinWatermark (the skin's watermark picture, its
// transparency kept), any other value the picture file at watermarkPath. A missing or unreadable
// picture means no watermark, without a message. A watermark larger than the frame shows only its
// bottom-right part.
void ApplyWatermark(ImageObject* frame, int watermarkKind, const QString& watermarkPath,
                    const QImage& skinWatermark);
