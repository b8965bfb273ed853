// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

// A byte count as the desktop's file properties show it: under 1024 bytes "N 字节"; otherwise
// in KB, MB, GB, TB or PB (powers of 1024) with three significant digits, cut rather than
// rounded ("1.30 KB" for 1340 bytes, "22.9 KB", "228 KB", "2.28 MB"). From 1000 units on the
// next unit is used ("0.97 MB" for 1000 KB).
QString FormatByteSize(std::uint64_t bytes);
