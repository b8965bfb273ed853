// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ui/photos/SavePictureRequest.h"

namespace {

TEST(SavePictureRequestTest, FiltersKeepTheirTextsAndBecomeUsablePatterns) {
    // Mode 1 gets the JPG and BMP filters with jpg as the default extension. The given path
    // becomes the dialog's starting path unchanged.
    const FileDialogRequest photo = SavePictureRequest(1, u"/p/zemra   0001.jpg"_qs);
    ASSERT_EQ(photo.filters.size(), 2);
    EXPECT_EQ(photo.filters[0].text, u"JPG 格式(*.jpg; *.jpeg)"_qs);
    // The bare "jpeg" of the filter string still lists .jpeg files.
    EXPECT_EQ(photo.filters[0].patterns, u"*.jpg *.jpeg"_qs);
    EXPECT_EQ(photo.filters[1].text, u"BMP 格式(*.bmp)"_qs);
    EXPECT_EQ(photo.filters[1].patterns, u"*.bmp"_qs);
    EXPECT_EQ(photo.defaultExtension, u"jpg"_qs);
    EXPECT_EQ(photo.initialPath, u"/p/zemra   0001.jpg"_qs);

    // Mode 2 gets a single GIF filter. An empty path stays empty.
    const FileDialogRequest emoticon = SavePictureRequest(2, QString());
    ASSERT_EQ(emoticon.filters.size(), 1);
    EXPECT_EQ(emoticon.filters[0].text, u"GIF 格式(*.gif)"_qs);
    EXPECT_EQ(emoticon.filters[0].patterns, u"*.gif"_qs);
    EXPECT_EQ(emoticon.defaultExtension, u"gif"_qs);
    EXPECT_TRUE(emoticon.initialPath.isEmpty());

    // Malformed strings give what they hold and no more.
    EXPECT_TRUE(ParseFileFilters(u"").isEmpty());
    EXPECT_TRUE(ParseFileFilters(u"text only").isEmpty());
    // The string alternates display text and patterns separated by "|". A text with no patterns
    // after it is dropped, so "A|*.a|B" yields one filter.
    EXPECT_EQ(ParseFileFilters(u"A|*.a|B").size(), 1);
}

// Only the last extension of the file name decides, in any case. bmp, gif and png map to their own
// types. Anything else falls back to image/jpeg: tiff, no extension, a dot only in a folder name,
// or ".gif" before ".jpg".
TEST(SavePictureRequestTest, MimeTypeFollowsTheExtensionInAnyCase) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"/a/b.bmp", u"image/bmp"},   {u"/a/b.BMP", u"image/bmp"},
        {u"/a/b.Gif", u"image/gif"},   {u"/a/b.png", u"image/png"},
        {u"/a/b.jpg", u"image/jpeg"},  {u"/a/b.jpeg", u"image/jpeg"},
        {u"/a/b.tiff", u"image/jpeg"}, {u"/a/b", u"image/jpeg"},
        {u"/a.bmp/b", u"image/jpeg"},  {u"/a/b.gif.jpg", u"image/jpeg"},
    };
    for (const auto& [path, mime] : cases) {
        EXPECT_EQ(SaveMimeTypeFor(QString::fromUtf16(path)), QString::fromUtf16(mime))
            << QString::fromUtf16(path).toStdString();
    }
}

}  // namespace
