// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The program's icon at a square pixel size: a blue tile with a white camera, drawn in a
// 16-unit design grid so that the small sizes stay as crisp as the skin's caption icon, with a
// lens ring, a flash and a highlight added where the size leaves room for them.
QImage DrawAppIcon(int sizePx);
