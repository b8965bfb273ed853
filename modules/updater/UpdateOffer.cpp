// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpdateOffer.h"

#include <cstring>
#include <iterator>

#include "HttpTransfer.h"
#include "Utf16.h"

namespace zmrppup {

namespace {

// Room for the text in each field, its terminating zero aside.
constexpr std::size_t kImprovementUnits = sizeof(ZmrUpdateInfo::improvements) / sizeof(ZmrChar) - 1;
// A field of N ZmrChar holds N−1 units of text plus its terminator.
constexpr std::size_t kVersionUnits = sizeof(ZmrUpdateInfo::version) / sizeof(ZmrChar) - 1;
constexpr std::size_t kSetupUnits = sizeof(ZmrUpdateInfo::setupUrl) / sizeof(ZmrChar) - 1;
constexpr std::size_t kDetailsUnits = sizeof(ZmrUpdateInfo::detailsUrl) / sizeof(ZmrChar) - 1;

// Joins lines with the two characters backslash and 'n', not a line break. It stops at the first
// line that would overflow, dropping every later line even if shorter. With room for 10 units,
// "abc" then "defghij" gives 12 units, so only "abc" is kept. A line that is not valid UTF-8 adds
// only its separator.
std::u16string JoinImprovements(const std::vector<std::string>& lines) {
    std::u16string joined;
    for (const std::string& line : lines) {
        std::u16string next = joined;
        if (!next.empty()) {
            next += u"\\n";
        }
        next += Utf8ToUtf16(line).value_or(std::u16string());
        if (next.size() > kImprovementUnits) {
            // A first line too long for the field is shown cut (where the record is filled)
            // rather than not at all.
            return joined.empty() ? next : joined;
        }
        joined = std::move(next);
    }
    return joined;
}

}  // namespace

// Gives no offer when the manifest's version is not newer, the setup address does not resolve, the
// version is too long for its field, or the setup URL is empty or too long. An unusable details
// address is dropped without losing the offer.
std::optional<UpdateOffer> MakeOffer(const UpdateManifest& manifest, const std::string& manifestUrl,
                                     const DottedVersion& programVersion) {
    const std::optional<DottedVersion> version = DottedVersion::Parse(manifest.version);
    // A manifest version equal to the program's gives no offer.
    if (!version || *version <= programVersion) {
        return std::nullopt;
    }
    const std::optional<std::string> setup = ResolveHttpUrl(manifestUrl, manifest.setup);
    if (!setup) {
        return std::nullopt;
    }
    UpdateOffer offer;
    offer.version = Utf8ToUtf16(manifest.version).value_or(std::u16string());
    offer.setupUrl = Utf8ToUtf16(*setup).value_or(std::u16string());
    if (offer.version.size() > kVersionUnits || offer.setupUrl.empty() ||
        offer.setupUrl.size() > kSetupUnits) {
        return std::nullopt;
    }
    // The UTF-8 form is kept alongside the UTF-16 one shown to the caller.
    offer.setupUrlUtf8 = *setup;
    if (!manifest.details.empty()) {
        if (const std::optional<std::string> details =
                ResolveHttpUrl(manifestUrl, manifest.details)) {
            std::u16string text = Utf8ToUtf16(*details).value_or(std::u16string());
            if (text.size() <= kDetailsUnits) {
                offer.detailsUrl = std::move(text);
            }
        }
    }
    offer.improvements = JoinImprovements(manifest.improvements);
    offer.size = manifest.size;
    offer.sha256 = manifest.sha256;
    return offer;
}

void FillUpdateInfo(const std::optional<UpdateOffer>& offer, ZmrUpdateInfo& info) {
    // The caller's size member survives the clearing. Without an offer, every other member stays
    // zero.
    const std::uint32_t size = info.size;
    std::memset(&info, 0, sizeof info);
    info.size = size;
    if (!offer) {
        return;
    }
    info.status = ZMR_UPDATE_AVAILABLE;
    // Each count passed is the whole array, terminator included.
    CopyToField(offer->improvements, info.improvements, std::size(info.improvements));
    CopyToField(offer->version, info.version, std::size(info.version));
    CopyToField(offer->setupUrl, info.setupUrl, std::size(info.setupUrl));
    CopyToField(offer->detailsUrl, info.detailsUrl, std::size(info.detailsUrl));
}

}  // namespace zmrppup
