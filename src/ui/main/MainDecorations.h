// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

class QImage;
class QPainter;

// What the main window paints over its skinned frame, and where.
struct MainDecorations {
    QSize windowSize;
    int captionHeight = 0;
    int bottomBorderHeight = 0;
    int rightBorderWidth = 0;
    QRect cameraCaption;  // the two group captions
    QRect effectCaption;
    QRect effectList;
    const QImage* captionBackground = nullptr;  // skin picture 10061, may be missing
};

// Light-blue bands under the side columns, the group captions' backgrounds and the white
// margins beside the effect list.
void DrawMainDecorations(QPainter& painter, const MainDecorations& decorations);

inline constexpr unsigned kSideBandArgb = 0xFFEBF8FF;
inline constexpr int kLeftBandWidth = 172;
inline constexpr int kRightBandWidth = 229;
inline constexpr int kEffectMarginWidth = 16;
