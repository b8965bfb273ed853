// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include "SettingsFixture.h"
#include "base/Folders.h"
#include "base/Settings.h"
#include "platform/MessageEvent.h"
#include "resources/TemplateAdvancedPage.h"
#include "resources/TemplateSettings.h"
#include "ui/controls/MouseDriver.h"
#include "ui/controls/SkinButton.h"
#include "ui/settings/AdvancedPage.h"
#include "ui/settings/SettingsDlg.h"

namespace {

using namespace AdvancedPageIds;

// Compared verbatim with the text of the message box the page shows when a typed photo or emoticon
// folder is refused, so any change to the page's wording must be copied here.
const QString kPhotoRefusal = u"您选择的拍照地址不存在， 请重新设置。"_qs;
const QString kEmoticonRefusal = u"您选择的QQ表情地址不存在， 请重新设置。"_qs;

// Presses 5 pixels in from the left edge, halfway down; a control 20 pixels tall is pressed at (5,
// 10). Buttons and radios alike are clicked this way.
void Click(QWidget* control) {
    mouse::Click(control, QPoint(5, control->height() / 2));
}

// Each test drives the advanced page as a user would: open the dialog, click radios, type into the
// folder boxes, press OK, then read the stored settings and posted messages.
class AdvancedPageTest : public SettingsDialogTest {
  protected:
    // Opens the dialog on its advanced page.
    std::unique_ptr<CSettingsDlg> OpenAdvanced() {
        // The advanced page is reached by clicking its button in the dialog, not by selecting it
        // directly.
        auto dialog = Open();
        Click(dialog->control(SettingsIds::kAdvancedButton));
        return dialog;
    }
    static SkinButton* Radio(CSettingsDlg& dialog, int id) {
        return dialog.AdvancedPage()->control<SkinButton>(id);
    }
    static QLineEdit* Folder(CSettingsDlg& dialog, const CAdvancedPage::FolderRow& row) {
        return dialog.AdvancedPage()->FolderEdit(row);
    }
    static void Ok(CSettingsDlg& dialog) { Click(dialog.control(SettingsIds::kOk)); }
    // The strip reloads posted so far (the general page may also restart the camera).
    std::vector<int> Reloads() {
        // Removing WM_RESTART_CAMERA leaves only the reload messages, in the order posted, so one
        // changed folder shows up as exactly one entry.
        std::vector<int> reloads = Posted();
        std::erase(reloads, WM_RESTART_CAMERA);
        return reloads;
    }
};

TEST_F(AdvancedPageTest, RadioButtonsFollowTheStoreAndFoldersAreMadeWhenMissing) {
    const QString photos = root_.path() + u"/新照片/"_qs;
    const QString emoticons = root_.path() + u"/表情/深/"_qs;
    // Each radio group is checked against the stored value below: photocount=0 for the slow
    // countdown, gifcount=7 for fast emoticons and gifsize=1 for the medium size.
    LoadConfig("[Ohter]\nphotocount=0\ngifcount=7\ngifsize=1\nphotopath=" + photos.toUtf8() +
               "\ngifpath=" + emoticons.toUtf8() + "\n");
    // The photo folder is deleted, and the nested emoticon folder was never made, so the isDir
    // checks below show that opening the page creates both.
    QDir(photos).removeRecursively();
    auto dialog = OpenAdvanced();
    for (int id : {kCountdownSlow, kEmoticonFast, kSizeMedium}) {
        EXPECT_EQ(Radio(*dialog, id)->GetCheck(), 1) << id;
    }
    for (int id : {kCountdownNormal, kCountdownFast, kEmoticonSlow, kEmoticonNormal, kSizeSmall,
                   kSizeLarge}) {
        EXPECT_EQ(Radio(*dialog, id)->GetCheck(), 0) << id;
    }
    EXPECT_EQ(Folder(*dialog, CAdvancedPage::kPhotoRow)->text(), photos);
    EXPECT_EQ(Folder(*dialog, CAdvancedPage::kEmoticonRow)->text(), emoticons);
    EXPECT_TRUE(QFileInfo(photos).isDir());
    EXPECT_TRUE(QFileInfo(emoticons).isDir());
    // Filling the page from the store must not count as a change.
    EXPECT_FALSE(dialog->IsApplyEnabled());
}

TEST_F(AdvancedPageTest, OkStoresEverySettingAddsTheSeparatorAndReloadsOnlyChangedStrips) {
    const QString photos = MakeFolder(u"照片"_qs);
    auto dialog = OpenAdvanced();
    Click(Radio(*dialog, kCountdownFast));
    Click(Radio(*dialog, kEmoticonSlow));
    Click(Radio(*dialog, kSizeSmall));
    // Typed without the separator, or with two.
    Folder(*dialog, CAdvancedPage::kPhotoRow)->setText(photos.chopped(1));
    const QString emoticons = Folder(*dialog, CAdvancedPage::kEmoticonRow)->text();
    // The box already ends in a separator, so this gives two; the store must keep only one.
    Folder(*dialog, CAdvancedPage::kEmoticonRow)->setText(emoticons + u"/"_qs);
    Ok(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(GetPhotoCount(), 2);
    EXPECT_EQ(GetGifCount(), 0);
    EXPECT_EQ(GetGifSize(), 0);
    EXPECT_EQ(GetPhotoFolder(false), photos);
    EXPECT_EQ(GetGifFolder(false), emoticons);
    // Only the photo folder differs from before, so only the photo strip is reloaded.
    EXPECT_EQ(Reloads(), std::vector<int>{WM_RELOAD_PHOTOS});

    mainWindow_.messages.clear();
    auto again = OpenAdvanced();
    // The photo folder is left as stored, so this run posts only the emoticon reload.
    Folder(*again, CAdvancedPage::kEmoticonRow)->setText(photos);
    Ok(*again);
    EXPECT_EQ(GetGifFolder(false), photos);
    EXPECT_EQ(Reloads(), std::vector<int>{WM_RELOAD_EMOTICONS});
}

// OK applies the settings one step at a time; a refused emoticon folder stops the run after the
// earlier steps have already taken effect.
TEST_F(AdvancedPageTest, MissingEmoticonFolderKeepsTheDialogOpenWithTheEarlierStepsInEffect) {
    const QString photos = MakeFolder(u"照片"_qs);
    auto dialog = OpenAdvanced();
    Click(Radio(*dialog, kCountdownSlow));
    Click(Radio(*dialog, kEmoticonFast));
    Click(Radio(*dialog, kSizeLarge));
    Folder(*dialog, CAdvancedPage::kPhotoRow)->setText(photos);
    Folder(*dialog, CAdvancedPage::kEmoticonRow)->setText(root_.path() + u"/不存在"_qs);
    // From the general page: the page with the refused folder comes up before the message.
    Click(dialog->control(SettingsIds::kGeneralButton));
    fake_.dialogs->whileOpen = [&](const MessageBoxCall&) {
        EXPECT_TRUE(dialog->AdvancedPage()->isVisible());
    };
    Ok(*dialog);

    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    const MessageBoxCall& box = fake_.dialogs->messageBoxes.front();
    EXPECT_EQ(box.text, kEmoticonRefusal);
    EXPECT_EQ(box.caption, u"温馨提示"_qs);
    // An OK-only box with the information icon.
    EXPECT_EQ(box.flags, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->CurrentPage(), dialog->AdvancedPage());
    EXPECT_TRUE(Folder(*dialog, CAdvancedPage::kEmoticonRow)->hasFocus());
    EXPECT_TRUE(dialog->IsApplyEnabled());
    // Countdown speed, photo folder and emoticon speed are in effect; the size is not.
    EXPECT_EQ(GetPhotoCount(), 0);
    EXPECT_EQ(GetPhotoFolder(false), photos);
    EXPECT_EQ(GetGifCount(), 2);
    EXPECT_EQ(GetGifSize(), 1);
    EXPECT_EQ(Reloads(), std::vector<int>{WM_RELOAD_PHOTOS});
    // Nothing is written until the settings are applied whole.
    EXPECT_FALSE(QFile::exists(dataDir_ + u"config.ini"_qs));

    // With the folder now present the same OK passes, the path gains its separator, large size
    // stores 2, and the whole set reaches config.ini.
    QDir().mkpath(root_.path() + u"/不存在"_qs);
    Ok(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(GetGifSize(), 2);
    EXPECT_EQ(GetGifFolder(false), root_.path() + u"/不存在/"_qs);
    EXPECT_TRUE(ConfigText().contains(u"gifsize=2"_qs));
}

TEST_F(AdvancedPageTest, AFolderIsTakenOnlyWhenPicturesCanBeSavedInIt) {
    const QString file = root_.path() + u"/a-file"_qs;
    // An empty file, so a path that exists but is not a folder is also refused.
    QFile(file).open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        QString typed;
    } refused[] = {
        {"an emptied box", u""_qs},
        {"blanks", u"   "_qs},
        {"a relative path", u"照片"_qs},
        {"a file", file},
        {"a missing folder", root_.path() + u"/nowhere/"_qs},
    };
    const QString before = GetPhotoFolder(false);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        fake_.dialogs->messageBoxes.clear();
        auto dialog = OpenAdvanced();
        Folder(*dialog, CAdvancedPage::kPhotoRow)->setText(c.typed);
        Ok(*dialog);
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
        EXPECT_EQ(fake_.dialogs->messageBoxes.front().text, kPhotoRefusal);
        // A refusal leaves the stored folder and the posted reloads untouched.
        EXPECT_EQ(GetPhotoFolder(false), before);
        EXPECT_TRUE(Reloads().empty());
    }
    // Root ignores permission bits, so the read-only folder would be accepted; this case only runs
    // for other users.
    if (geteuid() != 0) {
        const QString locked = MakeFolder(u"只读"_qs);
        // Read and execute but no write for the owner, so no picture could be saved there.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        auto dialog = OpenAdvanced();
        Folder(*dialog, CAdvancedPage::kPhotoRow)->setText(locked);
        Ok(*dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(GetPhotoFolder(false), before);
        // Write access is given back so the temporary tree can be removed.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST_F(AdvancedPageTest, FolderLinksAndBrowsersWorkOnTheBoxNotTheStore) {
    const QString photos = MakeFolder(u"照片"_qs);
    LoadConfig("[Ohter]\nphotopath=" + photos.toUtf8() + "\n");
    auto dialog = OpenAdvanced();
    QLineEdit* photoBox = Folder(*dialog, CAdvancedPage::kPhotoRow);
    QLineEdit* emoticonBox = Folder(*dialog, CAdvancedPage::kEmoticonRow);

    photoBox->setText(u"/typed/here/"_qs);
    Click(dialog->AdvancedPage()->control(kOpenPhotoFolder));
    Click(dialog->AdvancedPage()->control(kOpenEmoticonFolder));
    // Opening uses the text in each box, even text that was typed and never stored.
    EXPECT_EQ(fake_.shell->opened, (QStringList{u"/typed/here/"_qs, emoticonBox->text()}));

    Click(dialog->AdvancedPage()->control(kDefaultPhotoFolder));
    EXPECT_EQ(photoBox->text(), GetPhotoGalleryFolder());

    // The browser starts at the folder in the box; its choice gets the separator.
    fake_.dialogs->folderAnswers.push_back(root_.path() + u"/选的"_qs);
    fake_.dialogs->folderAnswers.push_back(std::nullopt);
    Click(dialog->AdvancedPage()->control(kBrowsePhotoFolder));
    Click(dialog->AdvancedPage()->control(kBrowseEmoticonFolder));
    EXPECT_EQ(fake_.dialogs->folderTitles, (QStringList{u"相册路径选择"_qs, u"表情路径选择"_qs}));
    // The photo browser starts at the gallery folder because the default button had just put it in
    // the box.
    EXPECT_EQ(fake_.dialogs->folderStarts,
              (QStringList{GetPhotoGalleryFolder(), GetEmoticonGalleryFolder()}));
    EXPECT_EQ(photoBox->text(), root_.path() + u"/选的/"_qs);
    // The cancelled browser leaves the emoticon box as it was, which here is the gallery folder.
    EXPECT_EQ(emoticonBox->text(), GetEmoticonGalleryFolder());
    // Nothing of it is stored before Apply.
    EXPECT_EQ(GetPhotoFolder(false), photos);
}

TEST_F(AdvancedPageTest, TheRestoredDefaultFolderIsMadeWhenItIsMissing) {
    const QString photos = MakeFolder(u"照片"_qs);
    LoadConfig("[Ohter]\nphotopath=" + photos.toUtf8() + "\n");
    auto dialog = OpenAdvanced();
    // Removed after the page opened, so the folder must be made again by the default button or by
    // OK.
    QDir(GetPhotoGalleryFolder()).removeRecursively();
    Click(dialog->AdvancedPage()->control(kDefaultPhotoFolder));
    Click(dialog->AdvancedPage()->control(kDefaultEmoticonFolder));
    Ok(*dialog);
    // No refusal box: the restored folder exists again by the time it is checked.
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(GetPhotoFolder(false), GetPhotoGalleryFolder());
    EXPECT_EQ(GetGifFolder(false), GetEmoticonGalleryFolder());
    EXPECT_TRUE(QFileInfo(GetEmoticonGalleryFolder()).isDir());
}

}  // namespace
