// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>

#include "skin/SkinLooks.h"
#include "skin/SkinStates.h"

class QPainter;

// One drawing of a skinned button: how its kind lays it out and the state it is in.
struct ButtonFace {
    // Check and radio buttons: an unchecked and a checked frame for every state.
    bool pairs = false;
    // Push and push-like buttons: the frame fills the button and the text lies over it.
    // Otherwise the frame stands at the left and the text beside it.
    bool imageFills = true;
    std::uint32_t state = kSkinStateNormal;  // a SkinStateBit, as ChooseSkinState gives it
    bool checked = false;
    // A push button's text moves one pixel right and down while the button is held down.
    bool down = false;
};

int ButtonFrameWidth(const ButtonLook& look, bool pairs);
// The frame's place in the strip: the state's index, doubled (plus 1 when checked) for pairs.
int ButtonFrameIndex(const ButtonLook& look, const ButtonFace& face);
QRect ButtonFrameSource(const ButtonLook& look, const ButtonFace& face);

// Draws the button's frame into item and its text over or beside it, with the record's font
// (else fallbackFont), the state's colour and the record's format. Nothing without an image.
void PaintButtonFace(QPainter& painter, const ButtonLook& look, const QRect& item,
                     const ButtonFace& face, const QString& text, const QFont& fallbackFont);
