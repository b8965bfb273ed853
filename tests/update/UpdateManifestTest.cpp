// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "DottedVersion.h"
#include "UpdateManifest.h"
#include "UpdateOffer.h"
#include "Utf16.h"

namespace {

using namespace zmrppup;

// Uppercase hex digits. ToHex later yields lowercase, so the parser accepts either case.
const std::string kHash(64, 'A');

std::string Manifest(const std::string& body) {
    return "[update]\n" + body;
}

// The four required keys without any section header.
const std::string kMinimal = "version=1.2\nsetup=s.deb\nsize=10\nsha256=" + kHash + "\n";

TEST(UpdateManifestTest, ReadsEveryKeyWhateverTheLayout) {
    // Covers a byte order mark, '#' and ';' comments, CRLF line ends and a foreign section whose
    // version is ignored. It also covers a section name in a different case with spaces inside the
    // brackets, and keys in any case. Values are trimmed but keep their inner spaces, unknown keys
    // are ignored, and improvement may repeat, kept in order.
    const std::string text =
        "\xEF\xBB\xBF# a comment\r\n; another\r\n[other]\r\nversion = 9.9\r\n"
        "[ Update ]\r\n  VERSION =  1.2.0.3 \r\nSetup=https://h/x y.deb\r\nsize=12582912\r\n"
        "sha256=" +
        kHash +
        "\r\ndetails=notes.html\r\nimprovement=第一\r\nimprovement = 第二 行\r\n"
        "later-key=ignored\r\n";
    ManifestError error;
    const std::optional<UpdateManifest> manifest = ParseUpdateManifest(text, &error);
    ASSERT_TRUE(manifest) << error.line << ": " << error.message;
    EXPECT_EQ(manifest->version, "1.2.0.3");
    EXPECT_EQ(manifest->setup, "https://h/x y.deb");
    EXPECT_EQ(manifest->size, 12582912u);
    // 64 'A' read back as 64 lowercase 'a'.
    EXPECT_EQ(ToHex(manifest->sha256), std::string(64, 'a'));
    EXPECT_EQ(manifest->details, "notes.html");
    EXPECT_EQ(manifest->improvements, (std::vector<std::string>{"第一", "第二 行"}));
}

TEST(UpdateManifestTest, RefusesWhatItCannotTrustWithTheLineAtFault) {
    const struct {
        const char* name;
        std::string text;
        size_t line;
    } cases[] = {
        {"no section", kMinimal, 0},
        {"version missing", Manifest("setup=s\nsize=1\nsha256=" + kHash), 0},
        {"setup missing", Manifest("version=1\nsize=1\nsha256=" + kHash), 0},
        {"size missing", Manifest("version=1\nsetup=s\nsha256=" + kHash), 0},
        {"hash missing", Manifest("version=1\nsetup=s\nsize=1"), 0},
        {"version twice", Manifest(kMinimal + "version=1.3\n"), 6},
        {"five parts", Manifest("version=1.2.3.4.5\n"), 2},
        {"empty part", Manifest("version=1..2\n"), 2},
        {"part too large", Manifest("version=65536\n"), 2},
        {"letters", Manifest("version=1.2b\n"), 2},
        {"size zero", Manifest("size=0\n"), 2},
        {"size too large", Manifest("size=2147483648\n"), 2},
        {"size negative", Manifest("size=-5\n"), 2},
        {"size with unit", Manifest("size=12MB\n"), 2},
        {"hash too short", Manifest("sha256=" + kHash.substr(1) + "\n"), 2},
        {"hash not hex", Manifest("sha256=" + std::string(64, 'g') + "\n"), 2},
        {"empty setup", Manifest("setup=\n"), 2},
        {"not UTF-8", Manifest("improvement=\xC3\x28\n"), 2},
        {"overlong UTF-8", Manifest("improvement=\xC0\xAF\n"), 2},
        {"control character",
         Manifest("improvement=a\x01"
                  "b\n"),
         2},
        {"no equals", Manifest("version 1.2\n"), 2},
        {"bad key", Manifest("ver sion=1\n"), 2},
        {"open section", "[update\n", 1},
        {"too large", Manifest(kMinimal + std::string(kMaxManifestBytes, '#')), 0},
    };
    for (const auto& each : cases) {
        ManifestError error;
        EXPECT_FALSE(ParseUpdateManifest(each.text, &error)) << each.name;
        EXPECT_EQ(error.line, each.line) << each.name;
        EXPECT_FALSE(error.message.empty()) << each.name;
    }
}

// 2147483647 is the largest size the parser accepts. Improvements that look like a comment or a
// section header must survive the round trip as plain lines.
TEST(UpdateManifestTest, WhatIsWrittenReadsBackTheSame) {
    UpdateManifest manifest;
    manifest.version = "2.0.1";
    manifest.setup = "https://example.org/zemra%20setup.AppImage";
    manifest.size = 2147483647;
    manifest.sha256 = *DigestFromHex(std::string(64, 'f'));
    manifest.details = "https://example.org/2.0.html";
    manifest.improvements = {"新的场景", "# not a comment", "[not a section]"};
    const std::optional<UpdateManifest> back = ParseUpdateManifest(WriteUpdateManifest(manifest));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version, manifest.version);
    EXPECT_EQ(back->setup, manifest.setup);
    EXPECT_EQ(back->size, manifest.size);
    EXPECT_EQ(back->sha256, manifest.sha256);
    EXPECT_EQ(back->details, manifest.details);
    EXPECT_EQ(back->improvements, manifest.improvements);
}

TEST(DottedVersionTest, ComparesNumbersPartByPart) {
    const struct {
        const char* a;
        const char* b;
        // -1, 0 or 1.
        int order;  // sign of a - b
    } cases[] = {
        {"1.0.0.2", "1.0.0.1", 1}, {"1.0.0.10", "1.0.0.9", 1},
        {"1.0.1", "1.0.0.9", 1},   {"2", "1.65535.65535.65535", 1},
        {"1.2", "1.2.0.0", 0},     {"0.9.9.9", "1.0", -1},
        {"01.2", "1.2", 0},
    };
    for (const auto& each : cases) {
        const auto a = DottedVersion::Parse(std::string_view(each.a));
        const auto b = DottedVersion::Parse(std::string_view(each.b));
        ASSERT_TRUE(a && b) << each.a << " " << each.b;
        const int order = *a < *b ? -1 : (*a == *b ? 0 : 1);
        EXPECT_EQ(order, each.order) << each.a << " vs " << each.b;
    }
    // The parser also takes UTF-16 text; an empty version is refused.
    EXPECT_TRUE(DottedVersion::Parse(std::u16string_view(u"1.0.0.1")));
    EXPECT_FALSE(DottedVersion::Parse(std::u16string_view(u"")));
}

class UpdateOfferTest : public ::testing::Test {
  protected:
    UpdateManifest Manifest() const {
        UpdateManifest manifest;
        manifest.version = "1.2";
        manifest.setup = "files/setup.deb";
        manifest.size = 100;
        return manifest;
    }
    // Port 8 with a /releases folder: relative addresses in the manifest are resolved against
    // this.
    const std::string manifestUrl_ = "http://127.0.0.1:8/releases/manifest.txt";
    const DottedVersion program_ = *DottedVersion::Parse(std::string_view("1.0.0.1"));
};

TEST_F(UpdateOfferTest, AddressesAreResolvedAndOnlyWebAddressesOffered) {
    UpdateManifest manifest = Manifest();
    manifest.details = "/notes.html";
    std::optional<UpdateOffer> offer = MakeOffer(manifest, manifestUrl_, program_);
    ASSERT_TRUE(offer);
    // "files/setup.deb" resolves inside the manifest's folder, while "/notes.html" resolves from
    // the host's root.
    EXPECT_EQ(offer->setupUrl, u"http://127.0.0.1:8/releases/files/setup.deb");
    EXPECT_EQ(offer->detailsUrl, u"http://127.0.0.1:8/notes.html");

    // A details page with a file: address is dropped but the offer still stands. A setup with a
    // file:, ftp: or javascript: address yields no offer at all.
    manifest.details = "file:///etc/passwd";
    offer = MakeOffer(manifest, manifestUrl_, program_);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->detailsUrl.empty()) << "a page that is not on the web is left out";

    for (const char* setup : {"file:///srv/setup.deb", "ftp://h/x.deb", "javascript:alert(1)"}) {
        manifest.setup = setup;
        EXPECT_FALSE(MakeOffer(manifest, manifestUrl_, program_)) << setup;
    }
    manifest.setup = "https://h/" + std::string(260, 'a');
    EXPECT_FALSE(MakeOffer(manifest, manifestUrl_, program_)) << "would not fit the record";
    manifest = Manifest();
    // The largest version that parses, 23 characters long.
    manifest.version = "65535.65535.65535.65535";
    EXPECT_FALSE(MakeOffer(manifest, manifestUrl_, program_)) << "would not fit the record";
}

TEST_F(UpdateOfferTest, TheListOfImprovementsIsCutAfterTheLastLineThatFits) {
    UpdateManifest manifest = Manifest();
    // Lines are joined with a literal backslash-n, two UTF-16 units. 600 + 2 + 400 = 1002 units
    // fit; adding 2 + 100 would make 1104, more than the 1044-unit field, so the list ends after
    // the second line.
    manifest.improvements = {std::string(600, 'a'), std::string(400, 'b'), std::string(100, 'c')};
    std::optional<UpdateOffer> offer = MakeOffer(manifest, manifestUrl_, program_);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->improvements, std::u16string(600, u'a') + u"\\n" + std::u16string(400, u'b'));

    ZmrUpdateInfo info{};
    // The size and reserved1 are preset before filling. Afterwards the size is 4240 and reserved1
    // is cleared to zero.
    info.size = ZMR_UPDATE_INFO_SIZE;
    info.reserved1 = 0xFFFFFFFF;
    FillUpdateInfo(offer, info);
    EXPECT_EQ(info.size, 4240u);
    EXPECT_EQ(info.reserved1, 0u);
    EXPECT_EQ(info.status, ZMR_UPDATE_AVAILABLE);
    EXPECT_EQ(BoundedString(info.improvements, 1044), offer->improvements);

    // A single line longer than the field is shown cut, never split inside a character.
    manifest.improvements = {std::string(1042, 'a') + "\xF0\x9F\x98\x80"};
    offer = MakeOffer(manifest, manifestUrl_, program_);
    ASSERT_TRUE(offer);
    FillUpdateInfo(offer, info);
    EXPECT_EQ(BoundedString(info.improvements, 1044), std::u16string(1042, u'a'));
    // No offer clears the status to 0 and empties the improvements, even after an earlier fill.
    FillUpdateInfo(std::nullopt, info);
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.improvements[0], 0);
}

}  // namespace
