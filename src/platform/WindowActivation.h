// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Brings a top-level window to the front: restored when minimised, shown, raised and given the
// keyboard focus (as far as the window system lets a program take it).
void BringWindowToFront(QWidget* window);
