// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <gtest/gtest.h>

// The default skin the build packs (Data/Skin/default.src beside the built program).
QString BuiltSkinPath();

// Loads the built skin into the process-wide skin manager; a failure names the file and what
// went wrong.
::testing::AssertionResult LoadBuiltSkin();
