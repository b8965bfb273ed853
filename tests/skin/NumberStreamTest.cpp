// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include "skin/NumberStream.h"

namespace {

struct UnsignedCase {
    const char16_t* text;
    std::optional<uint32_t> value;
};

TEST(NumberStream, UnsignedReadsLikeAStandardStream) {
    const UnsignedCase cases[] = {
        {u"1", 1u},           {u" \t\n1", 1u},     {u"+7", 7u},
        {u"12abc", 12u},      {u"007", 7u},        {u"4294967295", 4294967295u},
        {u"-1", 4294967295u}, {u"4294967296", {}}, {u"", {}},
        {u"one", {}},         {u"-", {}},          {u" ", {}},
        {u"0x10", 0u},        {u"\u30001", {}},  // only ASCII white space is skipped
    };
    for (const UnsignedCase& c : cases) {
        uint32_t value = 12345;
        EXPECT_EQ(ParseUnsigned(c.text, value), c.value.has_value());
        EXPECT_EQ(value, c.value.value_or(12345)) << "unchanged on failure";
    }
}

TEST(NumberStream, SignedAndSequences) {
    int32_t value = 0;
    EXPECT_TRUE(ParseInt(u"-2147483648", value));
    EXPECT_EQ(value, INT32_MIN);
    EXPECT_FALSE(ParseInt(u"2147483648", value));
    EXPECT_EQ(value, INT32_MIN);

    int32_t four[4] = {9, 9, 9, 9};
    EXPECT_TRUE(ParseInts(u"1 -2\t3\n+4 tail", four, 4));
    EXPECT_EQ(four[3], 4);
    EXPECT_FALSE(ParseInts(u"1 2 x 4", four, 4));
    EXPECT_EQ(four[0], 1);  // nothing is stored unless all numbers read

    uint32_t colour = 7;
    EXPECT_TRUE(ParseColour(u"255 0 0", colour));
    EXPECT_EQ(colour, 0x000000FFu);
    EXPECT_TRUE(ParseColour(u"256 -1 511", colour));
    EXPECT_EQ(colour, 0x00FFFF00u);  // each number keeps its low 8 bits
    EXPECT_FALSE(ParseColour(u"255,0,0", colour));
    EXPECT_FALSE(ParseColour(u"1 2", colour));
}

}  // namespace
