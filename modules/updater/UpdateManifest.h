// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Sha256.h"

namespace zmrppup {

// What a release offers (the format is described in zmrppup.h). Texts are UTF-8 as written;
// setup and details may be relative to the manifest's own address.
struct UpdateManifest {
    std::string version;
    std::string setup;
    std::uint32_t size = 0;
    Sha256Digest sha256{};
    std::string details;
    std::vector<std::string> improvements;
};

struct ManifestError {
    std::size_t line = 0;  // 1-based; 0 for the text as a whole
    std::string message;
};

// The largest manifest worth reading.
constexpr std::size_t kMaxManifestBytes = 64 * 1024;

// Single pass over the lines; nothing (and the first fault in *error) unless every required key
// is there once with a valid value.
std::optional<UpdateManifest> ParseUpdateManifest(std::string_view text,
                                                  ManifestError* error = nullptr);

// The manifest as text that ParseUpdateManifest reads back unchanged. Values must hold no line
// breaks.
std::string WriteUpdateManifest(const UpdateManifest& manifest);

}  // namespace zmrppup
