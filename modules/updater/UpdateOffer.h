// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "DottedVersion.h"
#include "Sha256.h"
#include "UpdateManifest.h"
#include "zmrppup.h"

namespace zmrppup {

// A newer version as the module offers it: the texts of ZmrUpdateInfo and what the download
// must match.
struct UpdateOffer {
    std::u16string version;
    std::u16string improvements;  // lines joined by a backslash and the letter n
    std::u16string setupUrl;
    std::u16string detailsUrl;
    std::string setupUrlUtf8;
    std::uint32_t size = 0;
    Sha256Digest sha256{};
};

// The offer a manifest fetched from manifestUrl makes to a program of programVersion: nothing
// unless its version is newer and its setup address is an http(s) address that fits the record.
// A details address that is not http(s) or does not fit is left out; the list of improvements is
// cut after the last line that fits.
std::optional<UpdateOffer> MakeOffer(const UpdateManifest& manifest, const std::string& manifestUrl,
                                     const DottedVersion& programVersion);

// Fills the record (its size field already checked) with the offer, or with "nothing to offer".
void FillUpdateInfo(const std::optional<UpdateOffer>& offer, ZmrUpdateInfo& info);

}  // namespace zmrppup
