// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// The skin package's checksum: the reflected CRC-32 table (polynomial 0xEDB88320) run from 0 and
// not inverted at the end, so "abc" gives 0xCA6598D0 and an empty range gives 0. Pass the previous
// result as crc to continue over a further range.
uint32_t SkinChecksum(const uint8_t* data, size_t size, uint32_t crc = 0);
