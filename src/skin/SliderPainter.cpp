// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SliderPainter.h"

#include <algorithm>

#include "skin/DrawImagePart.h"

int SliderThumbFrameWidth(const SliderLook& look) {
    return look.record.FrameWidthFor(look.thumb.width());
}

// Frames sit side by side along the top of the thumb strip; frame index 2 at width 20 gives source
// x 40, width 20, full height.
QRect SliderThumbSource(const SliderLook& look, std::uint32_t thumbState) {
    const int width = SliderThumbFrameWidth(look);
    return QRect(look.record.FrameIndex(thumbState) * width, 0, width, look.thumb.height());
}

void PaintSlider(QPainter& painter, const SliderLook& look, const QRect& bounds,
                 const QRect& channel, const QRect& thumb, Qt::Orientation orientation,
                 std::uint32_t thumbState) {
    QRect channelBox;
    QRect thumbBox;
    if (orientation == Qt::Horizontal) {
        channelBox = QRect(channel.left(), bounds.top(), channel.width(), bounds.height());
        // The channel fills bounds across its length; the thumb is cut at bounds' far edge: bounds
        // top 0 height 20 with thumb top 5 height 30 gives height 15.
        const int bottom = std::min(bounds.top() + bounds.height(), thumb.top() + thumb.height());
        thumbBox = QRect(thumb.left(), thumb.top(), thumb.width(), bottom - thumb.top());
    } else {
        channelBox = QRect(bounds.left(), channel.top(), bounds.width(), channel.height());
        const int right = std::min(bounds.left() + bounds.width(), thumb.left() + thumb.width());
        thumbBox = QRect(thumb.left(), thumb.top(), right - thumb.left(), thumb.height());
    }
    // Each picture takes the record's own size for its part as DrawSkinImage's last argument.
    DrawSkinImage(painter, look.channel, channelBox, look.channel.rect(),
                  look.record.channelSize.AsSize());
    DrawSkinImage(painter, look.thumb, thumbBox, SliderThumbSource(look, thumbState),
                  look.record.thumbSize.AsSize());
}
