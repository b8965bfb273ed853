// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "online/SceneUrl.h"

namespace {

// Checks which addresses CheckSceneUrl accepts for a scene download and which file name it derives
// from them. The parameterised table pairs each address with the expected decoded name, or with
// nullptr when it must be refused, and two single tests check the address kept for downloading and
// the limit on the name's length.
struct UrlCase {
    const char* address;
    const char* fileName;  // nullptr: refused
};

class SceneUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(SceneUrlTest, TakesPlainPictureNamesOfWebAddressesOnly) {
    const UrlCase& c = GetParam();
    const std::optional<SceneUrl> scene = CheckSceneUrl(QString::fromUtf8(c.address));
    if (c.fileName == nullptr) {
        // The streamed message is only evaluated when the expectation fails, that is when a value
        // is present, so reading scene->fileName there is valid.
        EXPECT_FALSE(scene.has_value()) << c.address << " gave " << qPrintable(scene->fileName);
    } else {
        ASSERT_TRUE(scene.has_value()) << c.address;
        EXPECT_EQ(scene->fileName, QString::fromUtf8(c.fileName)) << c.address;
    }
}

// Names are percent-decoded once, so %252F becomes %2F and %20 a space. Refused are names that
// decode to a separator or to dots, a leading or trailing dot, control bytes, a colon, bytes that
// are not valid UTF-8, an extension other than the picture kinds listed, an empty name, and every
// scheme but http and https, which match in any case.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SceneUrlTest,
    ::testing::Values(
        UrlCase{"http://g.example/scenes/spring.png", "spring.png"},
        UrlCase{"HTTPS://g.example:8443/a/b/Frame.JPEG", "Frame.JPEG"},
        UrlCase{"http://g.example/s/%E9%A3%98%E9%9B%AA.gif", "飘雪.gif"},
        UrlCase{"http://g.example/s/my%20frame.bmp", "my frame.bmp"},
        // Query and fragment are not part of the name.
        UrlCase{"http://g.example/s/x.png?v=2#top", "x.png"},
        // Decoded once: an encoded percent stays a percent.
        UrlCase{"http://g.example/s/a%252Fb.png", "a%2Fb.png"},
        // Encoded separators and dots must not walk out of the scene folder.
        UrlCase{"http://g.example/s/..%2F..%2Fx.png", nullptr},
        UrlCase{"http://g.example/s/a%2Fb.png", nullptr},
        UrlCase{"http://g.example/s/a%5Cb.png", nullptr},
        UrlCase{"http://g.example/s/%2E%2E", nullptr}, UrlCase{"http://g.example/s/..", nullptr},
        UrlCase{"http://g.example/s/.hidden.png", nullptr},
        UrlCase{"http://g.example/s/x.png%00.exe", nullptr},
        UrlCase{"http://g.example/s/x%0A.png", nullptr},
        UrlCase{"http://g.example/s/x%3A.png", nullptr},
        UrlCase{"http://g.example/s/x.png.", nullptr},
        UrlCase{"http://g.example/s/%FF%FE.png", nullptr},
        // Not a picture the scene list loads.
        UrlCase{"http://g.example/s/x.exe", nullptr}, UrlCase{"http://g.example/s/x.svg", nullptr},
        UrlCase{"http://g.example/s/png", nullptr}, UrlCase{"http://g.example/s/", nullptr},
        UrlCase{"http://g.example", nullptr},
        // Web addresses only.
        UrlCase{"file:///etc/x.png", nullptr}, UrlCase{"data:image/png;base64,AAAA", nullptr},
        UrlCase{"javascript:alert(1)//x.png", nullptr}, UrlCase{"ftp://g.example/x.png", nullptr},
        UrlCase{"scenes/x.png", nullptr}, UrlCase{"http:///x.png", nullptr}, UrlCase{"", nullptr}));

// Surrounding spaces are trimmed and the fragment dropped, while the query and the percent
// encoding stay as given.
TEST(SceneUrl, TheDownloadedAddressIsTheCheckedOneWithoutFragment) {
    const std::optional<SceneUrl> scene =
        CheckSceneUrl(QStringLiteral(" http://g.example/s/%E9%A3%98.gif?v=1#f "));
    ASSERT_TRUE(scene.has_value());
    EXPECT_EQ(scene->url, QStringLiteral("http://g.example/s/%E9%A3%98.gif?v=1"));
}

// 251 letters plus ".png" make a 255-character name, which is accepted; one more letter makes 256,
// which is refused.
TEST(SceneUrl, NamesLongerThanAFileSystemTakesAreRefused) {
    EXPECT_TRUE(CheckSceneUrl(QStringLiteral("http://g.example/") + QString(251, u'a') +
                              QStringLiteral(".png")));
    EXPECT_FALSE(CheckSceneUrl(QStringLiteral("http://g.example/") + QString(252, u'a') +
                               QStringLiteral(".png")));
}

}  // namespace
