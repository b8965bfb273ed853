// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

// updatemanifest: writes the update manifest for a setup file (its size and SHA-256, the version,
// the addresses and the list of improvements), so that publishing a release is one command.
// Returns the exit code: 0 done, 1 wrong use, 2 a file could not be read or written or a value
// is not valid.
int RunManifestTool(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);
