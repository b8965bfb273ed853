// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the skin package listing and checks what every listing promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "skin/SkinPackageListing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SkinPackageListing listing = ListSkinPackage(data, size);
    if (!listing.ok() && !listing.entries.empty()) {
        std::abort();  // a bad header or checksum must leave no entries
    }
    for (const SkinEntry& entry : listing.entries) {
        if (entry.name.size() > SkinPackageListing::kNameCharsLimit || entry.dataOffset > size) {
            std::abort();  // names are bounded, and data starts inside the file
        }
    }
    return 0;
}
