// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "online/FormatByteSize.h"

namespace {

// One expected rendering: a byte count and the exact UTF-8 text that FormatByteSize must return
// for it.
struct SizeCase {
    std::uint64_t bytes;
    // Kept as raw UTF-8 bytes because the unit word below a kilobyte is not ASCII; the test turns
    // it into a QString with fromUtf8 before comparing.
    const char* text;
};

class ByteSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ByteSizes, ShowThreeDigitsCutNotRounded) {
    EXPECT_EQ(FormatByteSize(GetParam().bytes), QString::fromUtf8(GetParam().text));
}

// The cases run in rising order across each unit boundary. Each one becomes a separate test named
// after its index.
INSTANTIATE_TEST_SUITE_P(
    FormatByteSize, ByteSizes,
    ::testing::Values(SizeCase{0, "0 字节"}, SizeCase{532, "532 字节"}, SizeCase{1023, "1023 字节"},
                      SizeCase{1024, "1.00 KB"}, SizeCase{1340, "1.30 KB"},
                      // 10239 bytes are 9.999 KB: cut, never rounded up to "10.0".
                      SizeCase{10239, "9.99 KB"}, SizeCase{10240, "10.0 KB"},
                      SizeCase{23506, "22.9 KB"}, SizeCase{102400, "100 KB"},
                      SizeCase{1023999, "999 KB"},
                      // From 1000 KB on, megabytes.
                      SizeCase{1024000, "0.97 MB"}, SizeCase{1048576, "1.00 MB"},
                      SizeCase{1280311, "1.22 MB"}, SizeCase{2400016, "2.28 MB"},
                      SizeCase{3460300, "3.29 MB"}, SizeCase{3461120, "3.30 MB"},
                      SizeCase{67108864, "64.0 MB"}, SizeCase{2400000000ull, "2.23 GB"},
                      SizeCase{1ull << 40, "1.00 TB"}, SizeCase{~0ull, "16383 PB"}));

}  // namespace
