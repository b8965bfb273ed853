// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/TextCodec.h"

namespace {

TEST(TextCodecTest, GbkBothWays) {
    const QString text = QStringLiteral("温馨提示 a b");
    const QByteArray gbk("\xCE\xC2\xDC\xB0\xCC\xE1\xCA\xBE a b");
    EXPECT_EQ(ToGbk(text), gbk);
    EXPECT_EQ(FromGbk(gbk), text);
    // What GBK cannot hold, and bytes that are not GBK, are replaced rather than dropped.
    EXPECT_EQ(ToGbk(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
    EXPECT_EQ(FromGbk(QByteArray("a\xFF"
                                 "b")),
              QStringLiteral("a\uFFFDb"));
}

}  // namespace
