// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include "resources/TemplateShootBar.h"

class QPainter;

// The shooting panel's own drawing over its frame, with skin images looked up by id. A missing
// image leaves its part undrawn.

// Image 10068 across the top of the client area: its 2-pixel ends at the ends, its middle
// stretched between them, at the image's own height.
void DrawShootBarTopEdge(QPainter& painter, int clientWidth);

// The countdown display of the Busy state: the cells for 3, 2 and 1, the highlight behind the
// digit countdownLeft (none while it is 4 or 0), and the shot indicator after shotsTaken shots.
void DrawCountdownDisplay(QPainter& painter, QSize client, int countdownLeft, int shotsTaken);

// Skin images of the countdown display.
namespace ShootBarImages {
constexpr int kDigit1 = 10051;
constexpr int kDigit2 = 10052;
constexpr int kDigit3 = 10053;
constexpr int kHighlightCell = 10074;
constexpr int kTopEdge = ShootBarIds::kTopEdgeImage;
}  // namespace ShootBarImages
