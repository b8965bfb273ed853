// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "capture/CaptureResult.h"

class Dialogs;
class QWidget;

// Tells the user why the camera did not start: a camera that cannot give true colour, or one
// that cannot be opened (in use, refusing, or silent). Other failures have no message (a missing
// camera shows the no-camera panel instead); false then.
bool ShowCaptureFailure(Dialogs& dialogs, QWidget* owner, CaptureError error);
