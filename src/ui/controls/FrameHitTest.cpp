// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/FrameHitTest.h"

#include "platform/Metrics.h"
#include "ui/controls/WindowStyle.h"

// The side columns are tested before the top and bottom rows, and a corner reaches twice the
// thickness along either edge. With thickness f, a point at x = f is TopLeft up to y = 2f and Left
// from y = 2f + 1 until y reaches bottom - 2f.
FrameHitZone FrameHitTest(const QPoint& point, const QSize& windowSize, std::uint32_t windowStyle,
                          int captionHeight, bool maximised) {
    using enum FrameHitZone;
    const int fx = Metrics::kFrameThickness;
    const int fy = Metrics::kFrameThickness;
    const int right = windowSize.width();
    const int bottom = windowSize.height();
    const int x = point.x();
    const int y = point.y();
    // A maximised window cannot be resized by its edges.
    if ((windowStyle & WindowStyle::kThickFrame) && !maximised) {
        // The bounds are inclusive, so each band is f + 1 pixels deep, and points left of or above
        // the window fall in it too.
        if (x <= fx) {
            return y <= 2 * fy ? kHitTopLeft : y < bottom - 2 * fy ? kHitLeft : kHitBottomLeft;
        }
        if (x >= right - fx) {
            return y <= 2 * fy ? kHitTopRight : y < bottom - 2 * fy ? kHitRight : kHitBottomRight;
        }
        if (y <= fy) {
            return x <= 2 * fx ? kHitTopLeft : x < right - 2 * fx ? kHitTop : kHitTopRight;
        }
        if (y >= bottom - fy) {
            return x <= 2 * fx ? kHitBottomLeft : x < right - 2 * fx ? kHitBottom : kHitBottomRight;
        }
    }
    // A window without a caption has nothing but client area outside its resize bands.
    if (!WindowStyle::HasCaption(windowStyle)) {
        return kHitClient;
    }
    // The caption starts at the window's top edge, so on a resizable window that is not maximised
    // its first rows are taken by the top band tested above.
    if (y >= 0 && y < captionHeight) {
        return kHitCaption;
    }
    return kHitClient;
}

// Caption and client fall to the default and give no edges, which SkinDialog tests to tell a
// resize zone from the rest.
Qt::Edges EdgesOf(FrameHitZone zone) {
    switch (zone) {
        case FrameHitZone::kHitLeft:
            return Qt::LeftEdge;
        case FrameHitZone::kHitRight:
            return Qt::RightEdge;
        case FrameHitZone::kHitTop:
            return Qt::TopEdge;
        case FrameHitZone::kHitBottom:
            return Qt::BottomEdge;
        case FrameHitZone::kHitTopLeft:
            return Qt::TopEdge | Qt::LeftEdge;
        case FrameHitZone::kHitTopRight:
            return Qt::TopEdge | Qt::RightEdge;
        case FrameHitZone::kHitBottomLeft:
            return Qt::BottomEdge | Qt::LeftEdge;
        case FrameHitZone::kHitBottomRight:
            return Qt::BottomEdge | Qt::RightEdge;
        default:
            return {};
    }
}

// FDiag is the cursor along the top-left to bottom-right diagonal, BDiag the one along the other
// diagonal.
Qt::CursorShape CursorOf(FrameHitZone zone) {
    switch (zone) {
        case FrameHitZone::kHitLeft:
        case FrameHitZone::kHitRight:
            return Qt::SizeHorCursor;
        case FrameHitZone::kHitTop:
        case FrameHitZone::kHitBottom:
            return Qt::SizeVerCursor;
        case FrameHitZone::kHitTopLeft:
        case FrameHitZone::kHitBottomRight:
            return Qt::SizeFDiagCursor;
        case FrameHitZone::kHitTopRight:
        case FrameHitZone::kHitBottomLeft:
            return Qt::SizeBDiagCursor;
        default:
            return Qt::ArrowCursor;
    }
}
