#pragma once

class QMenu;
class QPoint;
class SkinDialog;

// The first pop-up of a menu built from a template, with its items shown as plain commands (no
// check boxes).
QMenu* CommandPopup(QMenu* menu);

// The menu of the caption band (what a frameless window offers instead of the system menu):
// restore, minimise, maximise and close act on the window here; the chosen command's id is
// returned (0 when none), so the caller handles the About entry.
int RunCaptionMenu(SkinDialog& window, const QPoint& globalPos);
