// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skin/SkinColour.h"

// The desktop's colours for button text, disabled text and button faces, read once (from the
// application's palette when there is one) and used as defaults by several style records.
struct SystemColours {
    SkinColour buttonText;
    SkinColour greyText;
    SkinColour buttonFace;

    static const SystemColours& Get();
};
