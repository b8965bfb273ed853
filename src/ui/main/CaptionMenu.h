// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPoint;
class SkinDialog;

// The menu of the caption band (what a frameless window offers instead of the system menu):
// restore, minimise, maximise and close act on the window here; the chosen command's id is
// returned (0 when none), so the caller handles the About entry.
int RunCaptionMenu(SkinDialog& window, const QPoint& globalPos);
