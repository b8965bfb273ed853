// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ButtonPainter.h"

#include <QPainter>

#include "skin/DrawImagePart.h"
#include "skin/DrawTextCentred.h"

int ButtonFrameWidth(const ButtonLook& look, bool pairs) {
    return look.record.FrameWidthFor(look.image.width(), pairs);
}

int ButtonFrameIndex(const ButtonLook& look, const ButtonFace& face) {
    const int index = look.record.FrameIndex(face.state);
    // Pairs hold unchecked then checked per state: state index 2, checked, gives frame 5.
    return face.pairs ? index * 2 + (face.checked ? 1 : 0) : index;
}

QRect ButtonFrameSource(const ButtonLook& look, const ButtonFace& face) {
    const int width = ButtonFrameWidth(look, face.pairs);
    // Frames sit side by side, so frame 3 of width 40 is taken from x 120 at the image's full
    // height.
    return QRect(ButtonFrameIndex(look, face) * width, 0, width, look.image.height());
}

void PaintButtonFace(QPainter& painter, const ButtonLook& look, const QRect& item,
                     const ButtonFace& face, const QString& text, const QFont& fallbackFont) {
    if (look.image.isNull()) {
        return;
    }
    const int frameWidth = ButtonFrameWidth(look, face.pairs);
    // When the image does not fill the item it takes one frame's width at the left, and the text
    // box below starts two pixels to its right.
    const QRect imageBox =
        face.imageFills ? item : QRect(item.x(), item.y(), frameWidth, item.height());
    DrawSkinImage(painter, look.image, imageBox, ButtonFrameSource(look, face),
                  look.record.roundSize.AsSize());
    if (text.isEmpty()) {
        return;
    }
    QRect textBox = item;
    if (!face.imageFills) {
        textBox.setLeft(item.x() + frameWidth + 2);
    } else if (!face.pairs && face.down) {
        // The one-pixel shift applies only to filled, unpaired faces held down.
        textBox.translate(1, 1);
    }
    // Disabled takes the disable colour; every other state, hover and pressed included, takes the
    // normal colour.
    const SkinColour colour =
        face.state == kSkinStateDisabled ? look.record.disableColor : look.record.normalColor;
    DrawTextCentred(painter, text, look.font.value_or(fallbackFont), colour, textBox,
                    look.record.format);
}
