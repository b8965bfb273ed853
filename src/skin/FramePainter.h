// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

#include "skin/SkinLooks.h"

class QPainter;

// The rows of a skinned window's frame, as bits: which of them to draw.
namespace FrameRows {
constexpr std::uint32_t kCaption = 1;  // with icon and title
constexpr std::uint32_t kMiddle = 2;   // side borders and background
constexpr std::uint32_t kBottom = 4;
constexpr std::uint32_t kAll = 7;
}  // namespace FrameRows

// Whether the look has all nine pictures of a frame.
bool HasAllFramePictures(const DialogLook& look);
// A window without its nine pictures and without a colour of its own shows its parent's
// picture behind it.
bool ShowsParentPicture(const DialogLook& look);
// The caption band's height: the record's, or the desktop's when the record gives none.
int FrameCaptionHeight(const DialogRecord& record, int desktopCaptionHeight);
// Where a caption button goes in a window windowWidth wide: its place reads distance of the left
// edge from the window's right edge, top, width, height.
QRect CaptionButtonRect(const StyleRect& place, int windowWidth);

// Draws the frame rows marked in rows (FrameRows bits) for a window of size: the nine pictures,
// each stretched whole (the background tiled when the record says so). A look without all nine
// fills the whole window with its background colour instead; one that shows its parent's
// picture draws nothing (the caller brings the parent's picture).
void PaintFrameRows(QPainter& painter, const DialogLook& look, const QSize& size,
                    std::uint32_t rows);

// Draws the caption's icon into its place and, unless the record hides it, the title at its
// offset, in the title font and colour (else the fallbacks). The painter is left as it was.
void PaintFrameCaption(QPainter& painter, const DialogLook& look, const QString& title,
                       const QFont& fallbackFont, const QColor& fallbackColour);
