// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "ManifestTool.h"

// Passes the arguments after the program name unchanged to RunManifestTool.
int main(int argc, char* argv[]) {
    return RunManifestTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
