// SPDX-License-Identifier: GPL-3.0-or-later
#include <QUrl>

#include "BaseTestFixture.h"
#include "base/ChatClipboard.h"
#include "platform/TextCodec.h"
#include "support/FakeServices.h"

namespace {

using ChatClipboardTest = BaseTest;

// Format names as the fake clipboard keys them. The Unicode one holds UTF-8 and the ANSI one holds
// legacy-code-page bytes, each ending in one NUL.
const QString kUnicodeFormat =
    QStringLiteral("application/x-qt-windows-mime;value=\"QQ_Unicode_RichEdit_Format\"");
const QString kAnsiFormat =
    QStringLiteral("application/x-qt-windows-mime;value=\"QQ_RichEdit_Format\"");

TEST_F(ChatClipboardTest, CarriesThePathUnchangedInEveryFormat) {
    // Spaces and non-ASCII characters in the folder check that no format escapes or re-encodes the
    // path. The URI list is the exception and is decoded before comparing.
    const QString folder = root_.path() + QStringLiteral("/a b/表情");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/x.gif");
    QFile gif(path);
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write("GIF89a-bytes");
    gif.close();

    FakeClipboard clipboard;
    ASSERT_TRUE(CopyFileToQQClipboard(clipboard, path));

    const QString expected =
        QStringLiteral(
            "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"1\" filepath=\"") +
        path + QStringLiteral("\" shortcut=\"\"></EditElement></QQRichEditFormat>");
    EXPECT_EQ(clipboard.DataOf(kUnicodeFormat), expected.toUtf8() + '\0');
    EXPECT_EQ(clipboard.DataOf(kAnsiFormat), ToGbk(expected) + '\0');
    // Decoding the ANSI bytes without the NUL gives back the exact text.
    EXPECT_EQ(FromGbk(clipboard.DataOf(kAnsiFormat).chopped(1)), expected);
    EXPECT_EQ(clipboard.DataOf(QStringLiteral("image/gif")), QByteArray("GIF89a-bytes"));
    EXPECT_EQ(QUrl::fromEncoded(clipboard.DataOf(QStringLiteral("text/uri-list")).trimmed())
                  .toLocalFile(),
              path);

    // A clipboard that refuses the data makes the call return false.
    clipboard.accept = false;
    EXPECT_FALSE(CopyFileToQQClipboard(clipboard, path));
}

}  // namespace
