// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFileInfo>

#include <bit>
#include <set>

#include "skin/ButtonRecord.h"
#include "skin/DialogRecord.h"
#include "skin/FontRecord.h"
#include "skin/ImageRecord.h"
#include "skin/ProgressRecord.h"
#include "skin/RegionFromColour.h"
#include "skin/SkinManager.h"
#include "skin/SliderRecord.h"
#include "skin/StaticRecord.h"
#include "skin/TextRecord.h"

namespace {

// The package the build makes, loaded once for all cases.
class DefaultSkin : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        path_ = qEnvironmentVariable("ZEMRA_BIN_DIR") + u"/Data/Skin/default.src"_qs;
        manager_ = new SkinManager;
        loaded_ = manager_->Load(path_);
    }
    static void TearDownTestSuite() {
        delete manager_;
        manager_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(loaded_) << path_.toStdString() << ": " << manager_->LastError().toStdString();
    }

    static QString path_;
    static SkinManager* manager_;
    static bool loaded_;
};

QString DefaultSkin::path_;
SkinManager* DefaultSkin::manager_ = nullptr;
bool DefaultSkin::loaded_ = false;

struct ButtonSize {
    uint32_t id;
    int width;
    int height;  // 0: any
    bool pairs;  // check, radio or push-like radio: frames come in pairs
};

// Every button the windows ask for, at the size the windows give it.
const ButtonSize kButtons[] = {
    {100006, 0, 0, false},    {100009, 0, 0, true},    {100018, 54, 22, true},
    {100019, 54, 22, true},   {100022, 98, 29, true},  {100023, 98, 29, true},
    {100024, 58, 58, false},  {100025, 39, 46, false}, {100035, 39, 46, false},
    {100027, 163, 41, false}, {100028, 98, 41, false}, {100029, 113, 41, false},
    {100030, 66, 67, false},  {100031, 83, 38, false}, {100032, 42, 17, false},
    {100036, 118, 41, false}, {100037, 70, 26, true},  {100038, 70, 26, true},
    {100039, 23, 81, false},  {100040, 23, 81, false}, {100044, 135, 39, true},
};

TEST_F(DefaultSkin, HasEveryButtonAtItsSizeWithAFramePerState) {
    for (const ButtonSize& b : kButtons) {
        SCOPED_TRACE(b.id);
        const ButtonRecord* style = manager_->FindStyle<ButtonRecord>(b.id);
        ASSERT_NE(style, nullptr);
        const QImage* image = manager_->ImageOf(style->imageRes);
        ASSERT_NE(image, nullptr);
        const int frames = std::popcount(style->stateLayout) * (b.pairs ? 2 : 1);
        EXPECT_EQ(int(style->stateStyle), std::popcount(style->stateLayout));
        EXPECT_EQ(image->width() % frames, 0);
        if (b.width != 0) {
            EXPECT_EQ(style->FrameWidthFor(image->width(), b.pairs), b.width);
            EXPECT_EQ(image->height(), b.height);
        }
        if (style->font != 0) {
            EXPECT_NE(manager_->FontHandle(style->font), nullptr);
        }
    }
}

TEST_F(DefaultSkin, WindowsHaveTheirFramesAndCaptionButtons) {
    const DialogRecord* main = manager_->FindStyle<DialogRecord>(100016);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->style & 1, 1u);
    EXPECT_GE(main->captionHeight, 29u);
    EXPECT_LE(main->captionHeight, 34u);
    for (const DialogRecord* dialog : {main, manager_->FindStyle<DialogRecord>(100033)}) {
        ASSERT_NE(dialog, nullptr);
        const uint32_t parts[] = {
            dialog->captionLeftRes, dialog->captionMidRes, dialog->captionRightRes,
            dialog->borderLeftRes,  dialog->bkgImageRes,   dialog->borderRightRes,
            dialog->bottomLeftRes,  dialog->bottomMidRes,  dialog->bottomRightRes};
        for (uint32_t id : parts) {
            EXPECT_NE(manager_->ImageOf(id), nullptr) << id;
        }
        // The caption row is as high as the caption band, and every corner is rounded by key
        // coloured pixels that cut the window's outline.
        EXPECT_EQ(manager_->ImageOf(dialog->captionLeftRes)->height(), int(dialog->captionHeight));
        for (uint32_t corner : {dialog->captionLeftRes, dialog->captionRightRes,
                                dialog->bottomLeftRes, dialog->bottomRightRes}) {
            EXPECT_FALSE(RegionFromColour(*manager_->ImageOf(corner), kSkinKeyColour).isEmpty());
        }
        EXPECT_NE(manager_->FindStyle<ButtonRecord>(dialog->btnClsRes), nullptr);
        EXPECT_NE(manager_->FontHandle(dialog->titleFont), nullptr);
        // The close button sits inside the caption band at the right edge.
        const StyleRect& close = dialog->btnClsRect;
        EXPECT_GT(close.values[0], close.values[2] - 1);
        EXPECT_LE(close.values[1] + close.values[3], int(dialog->captionHeight));
    }
    for (uint32_t id : {main->btnMinRes, main->btnMaxRes, main->btnResRes}) {
        EXPECT_NE(manager_->FindStyle<ButtonRecord>(id), nullptr) << id;
    }
    EXPECT_NE(manager_->ImageOf(main->iconRes), nullptr);

    const DialogRecord* panel = manager_->FindStyle<DialogRecord>(100014);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->bkgColor, kSkinKeyColour);
    EXPECT_EQ(panel->captionLeftRes, 0u);
}

TEST_F(DefaultSkin, TextsProgressAndSlider) {
    for (uint32_t id : {100010u, 100021u, 100026u, 100034u, 100041u, 100042u, 100043u}) {
        const StaticRecord* style = manager_->FindStyle<StaticRecord>(id);
        ASSERT_NE(style, nullptr) << id;
        EXPECT_NE(manager_->FontHandle(style->font), nullptr) << id;
        EXPECT_EQ(style->normalColor == kSkinKeyColour, false) << id;
    }
    for (uint32_t link : {100026u, 100041u}) {
        const StaticRecord* style = manager_->FindStyle<StaticRecord>(link);
        EXPECT_EQ(style->style & 3, 3u);  // hand cursor and hover colour
        EXPECT_NE(style->hoverColor, kSkinKeyColour);
        EXPECT_NE(style->visitedColor, kSkinKeyColour);
    }
    EXPECT_NE(manager_->FindStyle<ProgressRecord>(100011), nullptr);
    const SliderRecord* slider = manager_->FindStyle<SliderRecord>(100020);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(manager_->ImageOf(slider->imageThumb)->width() % int(slider->stateStyle), 0);
    ASSERT_NE(manager_->FontHandle(10040), nullptr);
}

struct PictureSize {
    uint32_t id;
    int width;  // 0: any
    int height;
};

TEST_F(DefaultSkin, PicturesTheWindowsDraw) {
    const PictureSize pictures[] = {
        {10051, 0, 0},   {10052, 0, 0},   {10053, 0, 0},     {10074, 0, 0},   {10054, 0, 0},
        {10087, 0, 0},   {10088, 0, 0},   {10089, 0, 0},     {10090, 0, 0},   {10055, 89, 64},
        {10056, 89, 64}, {10057, 89, 64}, {10058, 89, 64},   {10059, 89, 64}, {10060, 83, 63},
        {10061, 5, 0},   {10068, 5, 0},   {10099, 640, 480}, {10100, 0, 0},   {10102, 0, 0},
    };
    for (const PictureSize& p : pictures) {
        const QImage* image = manager_->ImageOf(p.id);
        ASSERT_NE(image, nullptr) << p.id;
        if (p.width != 0) {
            EXPECT_EQ(image->width(), p.width) << p.id;
        }
        if (p.height != 0) {
            EXPECT_EQ(image->height(), p.height) << p.id;
        }
    }
    // The countdown digits fit their cell; the shot indicators share one size.
    const QImage* cell = manager_->ImageOf(10074);
    for (uint32_t digit : {10051u, 10052u, 10053u}) {
        EXPECT_LE(manager_->ImageOf(digit)->width(), cell->width());
        EXPECT_LE(manager_->ImageOf(digit)->height(), cell->height());
    }
    for (uint32_t shot : {10087u, 10088u, 10089u, 10090u}) {
        EXPECT_EQ(manager_->ImageOf(shot)->size(), manager_->ImageOf(10054)->size());
    }
    // The watermark is small and lets the picture show through.
    const QImage* watermark = manager_->ImageOf(10102);
    EXPECT_TRUE(watermark->hasAlphaChannel());
    EXPECT_LE(watermark->width(), 120);
    EXPECT_LE(watermark->height(), 40);
    EXPECT_LT(qAlpha(watermark->pixel(watermark->width() / 2, watermark->height() / 2)), 255);
    // The black and white sample is grey throughout.
    const QImage* gray = manager_->ImageOf(10059);
    for (int y = 0; y < gray->height(); y += 7) {
        for (int x = 0; x < gray->width(); x += 5) {
            const QRgb c = gray->pixel(x, y);
            EXPECT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << x << "," << y;
        }
    }
}

TEST_F(DefaultSkin, EveryRecordReferenceResolves) {
    std::set<uint32_t> fonts, images, texts;
    for (const auto& [id, record] : manager_->Records()) {
        if (const auto* b = dynamic_cast<const ButtonRecord*>(record.get())) {
            if (b->font != 0) {
                fonts.insert(b->font);
            }
            if (b->tipText != 0) {
                texts.insert(b->tipText);
            }
        }
        if (const auto* s = dynamic_cast<const StaticRecord*>(record.get())) {
            fonts.insert(s->font);
        }
        if (const auto* d = dynamic_cast<const DialogRecord*>(record.get())) {
            for (uint32_t image : {d->captionLeftRes, d->captionMidRes, d->captionRightRes,
                                   d->borderLeftRes, d->bkgImageRes, d->borderRightRes,
                                   d->bottomLeftRes, d->bottomMidRes, d->bottomRightRes}) {
                if (image != 0) {
                    images.insert(image);
                }
            }
        }
    }
    for (uint32_t id : fonts) {
        EXPECT_NE(manager_->FontHandle(id), nullptr) << id;
    }
    for (uint32_t id : images) {
        EXPECT_NE(manager_->ImageOf(id), nullptr) << id;
    }
    for (uint32_t id : texts) {
        const TextRecord* text = manager_->FindStyle<TextRecord>(id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_FALSE(text->text.isEmpty()) << id;
    }
}

}  // namespace
