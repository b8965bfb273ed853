// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/SkinEntry.h"

// The fixed 20-byte header of a skin package (all fields little-endian).
struct SkinPackageHeader {
    static constexpr uint32_t kMagic = 0x736B696E;  // the bytes "niks"
    static constexpr uint32_t kVersion = 0x00010000;
    static constexpr uint32_t kSize = 20;

    uint32_t magic = 0;
    uint32_t version = 0;
    uint32_t reserved = 0;
    uint32_t packageSize = 0;  // whole package, header included
    uint32_t checksum = 0;     // over the bytes from offset 20 up to packageSize
};

// The result of walking a package. A bad header or checksum leaves no entries; a damaged entry
// head ends the walk quietly, keeping the entries before it (stopReason then says why).
struct SkinPackageListing {
    enum class Status { kOk, kShortHeader, kBadMagic, kBadVersion, kChecksumMismatch };
    static constexpr uint32_t kHeadSize = 12;
    static constexpr uint32_t kHeadLengthLimit = 532;  // a head length must stay below this
    static constexpr size_t kNameCharsLimit = 259;

    Status status = Status::kShortHeader;
    SkinPackageHeader header;
    uint32_t computedChecksum = 0;
    std::vector<SkinEntry> entries;
    uint64_t stopOffset = 0;           // where the walk ended
    const char* stopReason = nullptr;  // null when it ran up to the package size

    bool ok() const { return status == Status::kOk; }
};

// Lists a package held in memory (the whole file). Reads exactly as a reader walking the file
// would: a size field beyond the end of the file makes the checksum 0, and an entry whose data
// runs past the end of the file is still listed (lookups refuse it later).
SkinPackageListing ListSkinPackage(const uint8_t* data, size_t size);

// A short English description of a listing status, for tools.
const char* DescribeListingStatus(SkinPackageListing::Status status);
