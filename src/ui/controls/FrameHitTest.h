// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

#include <cstdint>

// Where a point of a skinned window lies, as the window system's hit-test codes.
enum class FrameHitZone {
    kHitClient = 1,
    kHitCaption = 2,
    kHitLeft = 10,
    kHitRight = 11,
    kHitTop = 12,
    kHitTopLeft = 13,
    kHitTopRight = 14,
    kHitBottom = 15,
    kHitBottomLeft = 16,
    kHitBottomRight = 17,
};

// The zone of point (window coordinates) in a window of windowSize with the style bits
// windowStyle (WindowStyle): a resizable window that is not maximised resizes by a band of the
// frame's thickness along its edges, its corners reaching twice as far along each edge; a
// window with a caption is dragged by the band of captionHeight at its top; the rest is client.
FrameHitZone FrameHitTest(const QPoint& point, const QSize& windowSize, std::uint32_t windowStyle,
                          int captionHeight, bool maximised);

// The edges a zone resizes; none for the caption and the client area.
Qt::Edges EdgesOf(FrameHitZone zone);
// The cursor that shows what pressing in the zone does.
Qt::CursorShape CursorOf(FrameHitZone zone);
