// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "resources/TemplateAdvancedPage.h"
#include "resources/TemplateGeneralPage.h"
#include "resources/TemplateSettings.h"
#include "skin/SkinManager.h"
#include "ui/controls/FixtureSkin.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinComboBox.h"
#include "ui/controls/SkinEdit.h"
#include "ui/controls/SkinStatic.h"
#include "ui/settings/AdvancedPage.h"
#include "ui/settings/GeneralPage.h"
#include "ui/settings/SettingsDlg.h"

namespace {

// Checks the settings dialog's look from screenshots. It compares exact pixels of the dialog's
// face, the white line, the gradient band at the bottom and the frame around the pages, and of the
// separator pairs each page draws. It also checks that every text and button wears its skin and
// has room for its whole text. Shot grabs a widget and converts it to RGB32, so pixels compare as
// plain QRgb values; KeepShot saves a copy for people to look at; Near compares colours channel by
// channel where exact values are not required.
QImage Shot(QWidget* window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Kept beside the test programs for people to look at.
void KeepShot(const QImage& shot, const char* name) {
    shot.save(qEnvironmentVariable("ZEMRA_BIN_DIR") + QStringLiteral("/../tests/") +
              QString::fromLatin1(name));
}

// Example with the default tolerance of 2: (0xD7,0xED,0xFD) matches (0xD8,0xEC,0xFD), but not
// (0xDA,0xED,0xFD), whose red channel is 3 away.
bool Near(QRgb a, QRgb b, int tolerance = 2) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST_F(SettingsDialogTest, DialogPaintsItsFaceButtonBandWhiteLineAndPageFrame) {
    auto dialog = Open();
    const QSize size = dialog->size();
    // 379 × 268 dialog units under a 30-pixel caption, inside a 1-pixel border.
    EXPECT_EQ(size, QSize(571, 433));
    const QImage shot = Shot(dialog.get());
    KeepShot(shot, "settings-general.png");
    const int h = size.height();

    // From the top of the bottom area: the white line at h−42, one face-coloured row at h−41, then
    // the band from h−40.
    EXPECT_PIXEL(shot, 20, 200, qRgb(0xEB, 0xF3, 0xF9));
    EXPECT_PIXEL(shot, 300, h - 41, qRgb(0xEB, 0xF3, 0xF9));
    EXPECT_PIXEL(shot, 300, h - 42, qRgb(0xFF, 0xFF, 0xFF));
    // The band: a gradient from its top down over 40 pixels, the window's outline kept below it.
    EXPECT_TRUE(Near(shot.pixel(20, h - 40), qRgb(0xD7, 0xED, 0xFD)));
    EXPECT_TRUE(Near(shot.pixel(20, h - 2), qRgb(0xDD, 0xF0, 0xFE)));
    EXPECT_TRUE(Near(shot.pixel(20, h - 20), qRgb(0xDA, 0xEE, 0xFD)));
    // The bottom row is the window's outline, taken from the look's bottom-middle image rather
    // than from the band.
    EXPECT_PIXEL(shot, 300, h - 1, dialog->Look().bottomMid.pixel(0, 5));

    // The page frame, 5 pixels out from the pages, and the white page inside it.
    const QImage* frame = SkinManager::Instance().ImageOf(CSettingsDlg::kPageFrameImage);
    ASSERT_NE(frame, nullptr);
    // The frame sits 5 pixels outside the page rectangle on every side, so its left column and
    // bottom row are compared with the matching edge pixels of the frame image.
    const QRect around = CSettingsDlg::kPageRect.adjusted(-5, -5, 5, 5);
    EXPECT_PIXEL(shot, around.left(), 200, frame->pixel(0, frame->height() / 2));
    EXPECT_PIXEL(shot, 300, around.bottom(), frame->pixel(frame->width() / 2, frame->height() - 1));
    // One pixel further left is face colour again, so the frame begins exactly at around.left.
    EXPECT_PIXEL(shot, around.left() - 1, 200, qRgb(0xEB, 0xF3, 0xF9));
    // Inside the frame and clear of any control, the page is white.
    EXPECT_PIXEL(shot, 540, 360, qRgb(0xFF, 0xFF, 0xFF));
}

TEST_F(SettingsDialogTest, PagesDrawTheirSeparatorPairs) {
    auto dialog = Open();
    const struct {
        QWidget* page;
        QList<int> heights;
    } pages[] = {{dialog->GeneralPage(), {75, 155}}, {dialog->AdvancedPage(), {127}}};
    for (const auto& p : pages) {
        // Clicking the page button shows that page; the shot is then cut at the page rectangle, so
        // x and y below are page coordinates.
        dialog
            ->control<SkinButton>(p.page == dialog->GeneralPage() ? SettingsIds::kGeneralButton
                                                                  : SettingsIds::kAdvancedButton)
            ->click();
        const QImage shot = Shot(dialog.get()).copy(CSettingsDlg::kPageRect);
        // Separators run from x 20 to 45 pixels short of the page's right edge; the pixels just
        // outside each end are checked to be white.
        const int right = CSettingsDlg::kPageRect.width() - 45;
        for (int y : p.heights) {
            SCOPED_TRACE(y);
            for (int x : {20, 200, right - 1}) {
                // Each pair is a blue-grey line on y with a white line directly beneath it.
                EXPECT_PIXEL(shot, x, y, qRgb(0xD5, 0xE3, 0xF1));
                EXPECT_PIXEL(shot, x, y + 1, qRgb(0xFF, 0xFF, 0xFF));
            }
            EXPECT_PIXEL(shot, 19, y, qRgb(0xFF, 0xFF, 0xFF));
            EXPECT_PIXEL(shot, right, y, qRgb(0xFF, 0xFF, 0xFF));
        }
    }
    KeepShot(Shot(dialog.get()), "settings-advanced.png");
}

TEST_F(SettingsDialogTest, EveryControlWearsItsSkinAndItsWholeText) {
    // water=2 shows the custom watermark's controls, so they are laid out the way a user would see
    // them.
    LoadConfig("[Standard]\nwater=2\n");
    auto dialog = Open();
    const QList<QWidget*> windows = {dialog.get(), dialog->GeneralPage(), dialog->AdvancedPage()};
    int checked = 0;
    for (QWidget* window : windows) {
        // Direct children only, so each page is checked once as a window of its own and not a
        // second time through the dialog.
        for (auto* text : window->findChildren<SkinStatic*>(Qt::FindDirectChildrenOnly)) {
            SCOPED_TRACE(text->text().toStdString());
            EXPECT_TRUE(text->IsSkinned());
            const QFontMetrics metrics(text->Look().font.value_or(text->font()));
            EXPECT_LE(metrics.horizontalAdvance(text->text()), text->width());
            // The ascent must fit as well, so the text is not cut off at the top.
            EXPECT_LE(metrics.ascent(), text->height());
            ++checked;
        }
        for (auto* button : window->findChildren<SkinButton*>(Qt::FindDirectChildrenOnly)) {
            if (button->isHidden() && button->text().isEmpty()) {
                continue;  // caption buttons the style has none of
            }
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(button->IsSkinned());
            const QFontMetrics metrics(button->Look().font.value_or(button->font()));
            // Radio buttons and check boxes not drawn like push buttons put their text beside
            // their frame image, so that image's width plus 2 pixels is taken off. Example: a
            // 100-pixel button with a 16-pixel frame image leaves 82 pixels for the text.
            const bool beside = button->ButtonKind() != SkinButton::kPush && !button->IsPushLike();
            const int room = button->width() - (beside ? button->FrameSource().width() + 2 : 0);
            EXPECT_LE(metrics.horizontalAdvance(button->text()), room);
            ++checked;
        }
    }
    // The dialog: five buttons and the close button; the general page: five texts, six buttons;
    // the advanced page: eleven of each.
    EXPECT_EQ(checked, 6 + 5 + 6 + 11 + 11);

    auto* cameras = qobject_cast<SkinComboBox*>(dialog->GeneralPage()->CameraList());
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->StyleId(), 100046u);
    // The combo box takes its height from its skin image.
    EXPECT_EQ(cameras->height(), cameras->Look().image.height());
    for (QLineEdit* edit : {dialog->GeneralPage()->WatermarkPath(),
                            dialog->AdvancedPage()->FolderEdit(CAdvancedPage::kPhotoRow),
                            dialog->AdvancedPage()->FolderEdit(CAdvancedPage::kEmoticonRow)}) {
        // The watermark path and both folder edits must be skin edits that share one style id.
        auto* skinned = qobject_cast<SkinEdit*>(edit);
        ASSERT_NE(skinned, nullptr);
        EXPECT_EQ(skinned->StyleId(), 100045u);
    }
}

}  // namespace
