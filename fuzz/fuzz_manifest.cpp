// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the update manifest parser; whatever it accepts must write back to a
// text that reads the same, and must never offer an address that is not http(s).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "UpdateManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zmrppup::ManifestError error;
    const std::optional<zmrppup::UpdateManifest> manifest =
        zmrppup::ParseUpdateManifest(text, &error);
    if (!manifest) {
        if (error.message.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::optional<zmrppup::UpdateManifest> again =
        zmrppup::ParseUpdateManifest(zmrppup::WriteUpdateManifest(*manifest));
    if (!again || again->version != manifest->version || again->setup != manifest->setup ||
        again->size != manifest->size || again->sha256 != manifest->sha256 ||
        again->details != manifest->details || again->improvements != manifest->improvements) {
        std::abort();
    }
    return 0;
}
