// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinPackageListing.h"

#include "skin/SkinChecksum.h"

namespace {

uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A read position over the file's bytes that behaves like a file stream: reads past the end come
// back short, seeking past the end is allowed.
struct ByteStream {
    const uint8_t* data;
    size_t size;
    uint64_t pos = 0;

    // The bytes at pos when count of them are available; null (and pos unchanged) otherwise.
    const uint8_t* Take(uint64_t count) {
        if (pos > size || size - pos < count) {
            return nullptr;
        }
        const uint8_t* p = data + pos;
        pos += count;
        return p;
    }
};

}  // namespace

SkinPackageListing ListSkinPackage(const uint8_t* data, size_t size) {
    SkinPackageListing listing;
    ByteStream stream{data, size};

    const uint8_t* head = stream.Take(SkinPackageHeader::kSize);
    if (head == nullptr) {
        return listing;
    }
    SkinPackageHeader& header = listing.header;
    header.magic = ReadLe32(head);
    header.version = ReadLe32(head + 4);
    header.reserved = ReadLe32(head + 8);
    header.packageSize = ReadLe32(head + 12);
    header.checksum = ReadLe32(head + 16);
    if (header.magic != SkinPackageHeader::kMagic) {
        listing.status = SkinPackageListing::Status::kBadMagic;
        return listing;
    }
    if (header.version != SkinPackageHeader::kVersion) {
        listing.status = SkinPackageListing::Status::kBadVersion;
        return listing;
    }

    // A size below the header wraps around as the unsigned difference it is, which can never be
    // read: the checksum is then 0, as it is for a size of exactly 20.
    const uint32_t bodySize = header.packageSize - SkinPackageHeader::kSize;
    if (header.packageSize != SkinPackageHeader::kSize) {
        const uint64_t bodyStart = stream.pos;
        if (const uint8_t* body = stream.Take(bodySize)) {
            listing.computedChecksum = SkinChecksum(body, bodySize);
        }
        stream.pos = bodyStart;
    }
    if (listing.computedChecksum != header.checksum) {
        listing.status = SkinPackageListing::Status::kChecksumMismatch;
        return listing;
    }
    listing.status = SkinPackageListing::Status::kOk;

    uint64_t pos = SkinPackageHeader::kSize;
    while (pos < header.packageSize) {
        listing.stopOffset = stream.pos;
        const uint8_t* entryHead = stream.Take(SkinPackageListing::kHeadSize);
        if (entryHead == nullptr) {
            listing.stopReason = "entry head cut short by the end of the file";
            return listing;
        }
        const uint32_t headLength = ReadLe32(entryHead);
        if (headLength >= SkinPackageListing::kHeadLengthLimit) {
            listing.stopReason = "entry head length is 532 or more";
            return listing;
        }
        if (headLength < SkinPackageListing::kHeadSize + 2) {
            listing.stopReason = "entry head length too short for a name";
            return listing;
        }
        SkinEntry entry;
        entry.attributes = ReadLe32(entryHead + 4);
        entry.dataSize = ReadLe32(entryHead + 8);

        const uint32_t nameBytes = headLength - SkinPackageListing::kHeadSize;
        const uint8_t* name = stream.Take(nameBytes);
        if (name == nullptr) {
            listing.stopReason = "entry name cut short by the end of the file";
            return listing;
        }
        for (uint32_t i = 0; i + 1 < nameBytes && entry.name.size() < listing.kNameCharsLimit;
             i += 2) {
            const char16_t c = char16_t(name[i] | name[i + 1] << 8);
            if (c == 0) {
                break;
            }
            entry.name.push_back(c);
        }
        entry.dataOffset = static_cast<uint32_t>(stream.pos);
        pos += headLength;

        if (!entry.IsFolder()) {
            // Skipping forwards never fails by itself; a skip past the end makes the next
            // head read come back short.
            stream.pos += entry.dataSize;
            pos += entry.dataSize;
        }
        listing.entries.push_back(std::move(entry));
    }
    listing.stopOffset = stream.pos;
    return listing;
}

const char* DescribeListingStatus(SkinPackageListing::Status status) {
    switch (status) {
        case SkinPackageListing::Status::kOk:
            return "ok";
        case SkinPackageListing::Status::kShortHeader:
            return "the file is shorter than the 20-byte package header";
        case SkinPackageListing::Status::kBadMagic:
            return "not a skin package (wrong magic number)";
        case SkinPackageListing::Status::kBadVersion:
            return "unsupported package version";
        case SkinPackageListing::Status::kChecksumMismatch:
            return "the checksum does not match the package contents";
    }
    return "unknown";
}
