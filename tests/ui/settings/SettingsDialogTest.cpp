// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "SettingsFixture.h"
#include "base/Settings.h"
#include "platform/GstVideoDevices.h"
#include "platform/MessageEvent.h"
#include "platform/TestCameras.h"
#include "resources/TemplateAdvancedPage.h"
#include "resources/TemplateGeneralPage.h"
#include "resources/TemplateSettings.h"
#include "support/WaitFor.h"
#include "ui/controls/MouseDriver.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinStatic.h"
#include "ui/settings/AdvancedPage.h"
#include "ui/settings/GeneralPage.h"
#include "ui/settings/SettingsDlg.h"

namespace {

using namespace GeneralPageIds;

// Drives the settings dialog from the user's side. Each test writes a config.ini, opens a dialog,
// uses its controls with the mouse driver or key clicks, and checks the settings store, the
// written file and the messages posted to the recording main window. DialogButton, GeneralButton
// and AdvancedButton fetch a SkinButton by template id from the dialog itself or from one of its
// two pages, so each test names a control by the page it lives on. Browse buttons are answered by
// the fixture's fake dialogs, whose answers a test queues before it clicks.
SkinButton* DialogButton(CSettingsDlg& dialog, int id) {
    return dialog.control<SkinButton>(id);
}

SkinButton* GeneralButton(CSettingsDlg& dialog, int id) {
    return dialog.GeneralPage()->control<SkinButton>(id);
}

SkinButton* AdvancedButton(CSettingsDlg& dialog, int id) {
    return dialog.AdvancedPage()->control<SkinButton>(id);
}

// The press lands 5 pixels in from the left edge and halfway down, so it stays inside the control
// however wide the control is.
void Click(QWidget* control) {
    mouse::Click(control, QPoint(5, control->height() / 2));
}

TEST_F(SettingsDialogTest, OpensOnTheGeneralPageWithTheStoredChoicesAndApplyOff) {
    const QString watermark = root_.path() + QStringLiteral("/mark.png");
    // The stored device id is upper case while the camera list reports lower-case ids; water=2
    // selects the custom watermark with its path.
    LoadConfig("[Device]\ndevicename=TEST:2\n[Standard]\nsound=0\nwater=2\nwaterpath=" +
               watermark.toUtf8() + "\n");
    auto dialog = Open();
    CGeneralPage* general = dialog->GeneralPage();
    EXPECT_TRUE(general->isVisible());
    EXPECT_FALSE(dialog->AdvancedPage()->isVisible());
    EXPECT_EQ(dialog->CurrentPage(), general);
    EXPECT_EQ(DialogButton(*dialog, SettingsIds::kGeneralButton)->GetCheck(), 1);
    EXPECT_EQ(DialogButton(*dialog, SettingsIds::kAdvancedButton)->GetCheck(), 0);
    // Showing the stored values is no change, so Apply starts disabled.
    EXPECT_FALSE(dialog->IsApplyEnabled());

    // Names in the list, ids beside them; the configured camera is found ignoring case.
    QComboBox* cameras = general->CameraList();
    ASSERT_EQ(cameras->count(), 2);
    EXPECT_EQ(cameras->itemText(0), u"测试摄像头 1"_qs);
    EXPECT_EQ(cameras->itemText(1), u"第二个摄像头"_qs);
    EXPECT_EQ(general->DeviceIds(), (QStringList{u"test:1"_qs, u"test:2"_qs}));
    // Index 1 is test:2, matched to the stored TEST:2 despite the difference in case.
    EXPECT_EQ(cameras->currentIndex(), 1);

    EXPECT_EQ(GeneralButton(*dialog, kSoundOff)->GetCheck(), 1);
    EXPECT_EQ(GeneralButton(*dialog, kSoundOn)->GetCheck(), 0);
    EXPECT_EQ(GeneralButton(*dialog, kCustomWatermark)->GetCheck(), 1);
    EXPECT_EQ(general->WatermarkPath()->text(), watermark);
    for (int id : {kWatermarkPath, kBrowseWatermark, kWatermarkHint}) {
        // All three custom-watermark controls are shown because water=2.
        EXPECT_TRUE(general->control(id)->isVisible()) << id;
    }

    // The custom watermark's controls show only while it is chosen.
    Click(GeneralButton(*dialog, kDefaultWatermark));
    // The radio buttons are exclusive: choosing the default unchecks custom and hides the path,
    // the browse button and the hint.
    EXPECT_EQ(GeneralButton(*dialog, kCustomWatermark)->GetCheck(), 0);
    for (int id : {kWatermarkPath, kBrowseWatermark, kWatermarkHint}) {
        EXPECT_FALSE(general->control(id)->isVisible()) << id;
    }
}

TEST_F(SettingsDialogTest, WatermarkKindsCheckTheirRadioButton) {
    const struct {
        const char* water;
        int checked;
        bool customShown;
    } cases[] = {{"0", kNoWatermark, false},
                 {"1", kDefaultWatermark, false},
                 {"2", kCustomWatermark, true},
                 {"7", kCustomWatermark, true}};
    // Each case writes its own config and opens a fresh dialog. A value such as 7, outside 0 to 2,
    // is treated like 2 and checks custom.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.water);
        LoadConfig(QByteArray("[Standard]\nwater=") + c.water + "\n");
        auto dialog = Open();
        for (int id : {kNoWatermark, kDefaultWatermark, kCustomWatermark}) {
            // Exactly one of the three radio buttons is checked, the one the case names.
            EXPECT_EQ(GeneralButton(*dialog, id)->GetCheck(), id == c.checked ? 1 : 0) << id;
        }
        EXPECT_EQ(dialog->GeneralPage()->WatermarkPath()->isVisible(), c.customShown);
    }
}

TEST_F(SettingsDialogTest, PageButtonsSwitchPagesAndAPressedOneDoesNothing) {
    auto dialog = Open();
    SkinButton* general = DialogButton(*dialog, SettingsIds::kGeneralButton);
    SkinButton* advanced = DialogButton(*dialog, SettingsIds::kAdvancedButton);
    // Both pages share one rectangle, so only their visibility tells which one is current.
    EXPECT_EQ(general->size(), CSettingsDlg::kPageButtonSize);
    EXPECT_EQ(advanced->size(), CSettingsDlg::kPageButtonSize);
    EXPECT_EQ(dialog->GeneralPage()->geometry(), CSettingsDlg::kPageRect);
    EXPECT_EQ(dialog->AdvancedPage()->geometry(), CSettingsDlg::kPageRect);

    Click(advanced);
    EXPECT_TRUE(dialog->AdvancedPage()->isVisible());
    EXPECT_FALSE(dialog->GeneralPage()->isVisible());
    EXPECT_EQ(advanced->GetCheck(), 1);
    EXPECT_EQ(general->GetCheck(), 0);
    // Clicking the page button that is already pressed does not toggle it off; its page stays
    // shown.
    Click(advanced);
    EXPECT_TRUE(dialog->AdvancedPage()->isVisible());
    EXPECT_EQ(advanced->GetCheck(), 1);
    Click(general);
    EXPECT_TRUE(dialog->GeneralPage()->isVisible());
    EXPECT_FALSE(dialog->AdvancedPage()->isVisible());
    // Looking around is no change.
    EXPECT_FALSE(dialog->IsApplyEnabled());
}

TEST_F(SettingsDialogTest, EveryChangeTheUserMakesEnablesApplyAndNothingElseDoes) {
    const QString photos = MakeFolder(u"照片"_qs);
    // water=2 shows the watermark path and browse button. The [Ohter] section sets the photo
    // folder to a folder that exists, so browsing to it again can be tested.
    LoadConfig("[Standard]\nwater=2\n[Ohter]\nphotopath=" + photos.toUtf8() + "\n");
    using Action = std::function<void(CSettingsDlg&, FakeDialogs&)>;
    // Switches to the advanced page first, because its controls are hidden until then, and returns
    // that page.
    const auto advancedPage = [](CSettingsDlg& d) {
        Click(d.control(SettingsIds::kAdvancedButton));
        return d.AdvancedPage();
    };
    const struct {
        const char* name;
        Action action;
        bool enabled;
    } cases[] = {
        {"another radio button",
         [](CSettingsDlg& d, FakeDialogs&) { Click(GeneralButton(d, kSoundOff)); }, true},
        {"the checked radio button",
         [](CSettingsDlg& d, FakeDialogs&) { Click(GeneralButton(d, kSoundOn)); }, false},
        {"another camera",
         [](CSettingsDlg& d, FakeDialogs&) {
             QComboBox* list = d.GeneralPage()->CameraList();
             list->setFocus();
             // The down arrow on the focused combo box moves to the next camera, the same way a
             // user would.
             QTest::keyClick(list, Qt::Key_Down);
         },
         true},
        {"typing a watermark path",
         [](CSettingsDlg& d, FakeDialogs&) {
             // Typing a single character into the path already counts as a change.
             QTest::keyClicks(d.GeneralPage()->WatermarkPath(), u"a"_qs);
         },
         true},
        {"a watermark picture browsed to",
         [](CSettingsDlg& d, FakeDialogs& dialogs) {
             // A different picture returned by the file dialog replaces the path and enables
             // Apply.
             dialogs.fileAnswers.push_back(u"/pictures/mark.png"_qs);
             Click(GeneralButton(d, kBrowseWatermark));
         },
         true},
        {"the watermark picture already there, browsed to again",
         [](CSettingsDlg& d, FakeDialogs& dialogs) {
             // Answering with the path already shown leaves the text as it was, so Apply stays
             // off.
             dialogs.fileAnswers.push_back(d.GeneralPage()->WatermarkPath()->text());
             Click(GeneralButton(d, kBrowseWatermark));
         },
         false},
        {"the watermark browser cancelled",
         [](CSettingsDlg& d, FakeDialogs& dialogs) {
             // A null answer is how the fake file dialog reports a cancel; the path is left
             // untouched.
             dialogs.fileAnswers.push_back(std::nullopt);
             Click(GeneralButton(d, kBrowseWatermark));
         },
         false},
        {"the same photo folder chosen in the browser",
         [&](CSettingsDlg& d, FakeDialogs& dialogs) {
             // Unlike the watermark browse, choosing the folder that is already stored still
             // enables Apply.
             dialogs.folderAnswers.push_back(photos);
             Click(advancedPage(d)->control(AdvancedPageIds::kBrowsePhotoFolder));
         },
         true},
        {"the folder browser cancelled",
         [&](CSettingsDlg& d, FakeDialogs& dialogs) {
             dialogs.folderAnswers.push_back(std::nullopt);
             Click(advancedPage(d)->control(AdvancedPageIds::kBrowsePhotoFolder));
         },
         false},
        {"the default photo folder restored",
         [&](CSettingsDlg& d, FakeDialogs&) {
             // The photo folder was set to a custom one, so restoring the default is a real
             // change.
             Click(advancedPage(d)->control(AdvancedPageIds::kDefaultPhotoFolder));
         },
         true},
        {"the default emoticon folder restored where it already is",
         [&](CSettingsDlg& d, FakeDialogs&) {
             // The emoticon folder is already the default, so restoring it changes nothing.
             Click(advancedPage(d)->control(AdvancedPageIds::kDefaultEmoticonFolder));
         },
         false},
        {"the photo folder opened",
         [&](CSettingsDlg& d, FakeDialogs&) {
             // Opening the folder only shows it; no setting changes.
             Click(advancedPage(d)->control(AdvancedPageIds::kOpenPhotoFolder));
         },
         false},
        {"a radio button of the advanced page",
         [&](CSettingsDlg& d, FakeDialogs&) {
             // A radio button on the advanced page counts the same as one on the general page.
             Click(advancedPage(d)->control(AdvancedPageIds::kSizeLarge));
         },
         true},
    };
    // Each case gets a fresh dialog, which must open with Apply off, so whatever Apply shows
    // afterwards comes from that case's action alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = Open();
        ASSERT_FALSE(dialog->IsApplyEnabled());
        c.action(*dialog, *fake_.dialogs);
        EXPECT_EQ(dialog->IsApplyEnabled(), c.enabled);
        // Moves the pointer off the dialog before the dialog goes out of scope at the end of the
        // iteration.
        mouse::Away(dialog.get());
    }
}

TEST_F(SettingsDialogTest, CancelKeepsTheStoreAsItWasAndPostsNothing) {
    auto dialog = Open();
    Click(GeneralButton(*dialog, kSoundOff));
    QComboBox* list = dialog->GeneralPage()->CameraList();
    // Changes are made on both pages, and a folder edit is typed into directly; none of them is
    // applied.
    list->setCurrentIndex(1);
    Click(DialogButton(*dialog, SettingsIds::kAdvancedButton));
    Click(AdvancedButton(*dialog, AdvancedPageIds::kCountdownFast));
    dialog->AdvancedPage()->FolderEdit(CAdvancedPage::kPhotoRow)->setText(u"/nowhere"_qs);
    // Read before cancelling, so it can be compared afterwards and show that the typed folder was
    // never stored.
    const QString photos = GetPhotoFolder(false);

    Click(DialogButton(*dialog, SettingsIds::kCancel));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The store keeps its values from before the dialog: sound 1, photo count 1 and no device
    // name.
    EXPECT_EQ(GetSoundSwitch(), 1);
    EXPECT_EQ(GetPhotoCount(), 1);
    EXPECT_EQ(GetPhotoFolder(false), photos);
    EXPECT_EQ(GetDeviceName(), QString());
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
    // Cancel writes no config.ini at all, and this test never wrote one either.
    EXPECT_FALSE(QFile::exists(dataDir_ + u"config.ini"_qs));
}

TEST_F(SettingsDialogTest,
       OkWithoutChangesRestartsTheCameraOnlyWhenNoneRunsOrTheConfiguredOneIsGone) {
    const struct {
        const char* name;
        QByteArray device;
        bool cameraRuns;
        bool noCameras;
        std::vector<int> posted;
        // The device name the store holds after OK is pressed.
        QString storedAfter;
    } cases[] = {
        {"the configured camera runs", "test:2", true, false, {}, u"test:2"_qs},
        {"it differs only in letter case", "TEST:2", true, false, {}, u"TEST:2"_qs},
        {"no camera runs", "test:2", false, false, {WM_RESTART_CAMERA}, u"test:2"_qs},
        {"the configured camera is gone", "test:9", true, false, {WM_RESTART_CAMERA}, u"test:1"_qs},
        {"no camera in the list", "test:9", false, true, {}, u"test:9"_qs},
    };
    // Example: with test:9 configured and a camera running, test:9 is not in the list, so OK
    // stores the first listed camera, test:1, and posts a restart. With no cameras listed there is
    // nothing to switch to, so test:9 stays and nothing is posted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The no-camera case is last in the table because the unplugging is never undone and would
        // affect every case after it.
        if (c.noCameras) {
            UnplugTestCamera(u"test:1"_qs);
            UnplugTestCamera(u"test:2"_qs);
            // Waits until the real camera list itself has seen both cameras go, rather than
            // assuming it updates at once.
            ASSERT_TRUE(WaitFor([this] { return devices_->Devices().isEmpty(); }));
        }
        // Clears the previous case's messages so that Posted reports only this case's.
        mainWindow_.messages.clear();
        // This is what the context's callback reports to the dialog as whether a camera is
        // running.
        cameraRuns_ = c.cameraRuns;
        LoadConfig("[Device]\ndevicename=" + c.device + "\n");
        auto dialog = Open();
        Click(DialogButton(*dialog, SettingsIds::kOk));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(Posted(), c.posted);
        EXPECT_EQ(GetDeviceName(), c.storedAfter);
    }
}

TEST_F(SettingsDialogTest, ChosenCameraAndSoundAreStoredAndTheCameraRestarted) {
    auto dialog = Open();
    QComboBox* list = dialog->GeneralPage()->CameraList();
    // No device is configured, so the first camera is preselected.
    ASSERT_EQ(list->currentIndex(), 0);
    list->setCurrentIndex(1);
    Click(GeneralButton(*dialog, kSoundOff));
    // Apply stores the settings and posts the restart but keeps the dialog open, and disables
    // itself until the next change.
    Click(DialogButton(*dialog, SettingsIds::kApply));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsApplyEnabled());
    EXPECT_EQ(GetDeviceName(), u"test:2"_qs);
    EXPECT_EQ(GetSoundSwitch(), 0);
    EXPECT_EQ(Posted(), std::vector<int>{WM_RESTART_CAMERA});
}

TEST_F(SettingsDialogTest, CamerasListedOnlyAfterTheDialogOpenedStillFillTheList) {
    // A camera list whose first look has not ended when the dialog opens.
    fake_.services.video = std::make_unique<GstVideoDevices>();
    // devices_ must be pointed at the new list, since replacing the unique_ptr destroyed the one
    // the fixture set up.
    devices_ = static_cast<GstVideoDevices*>(fake_.services.video.get());
    LoadConfig("[Device]\ndevicename=test:2\n");
    auto dialog = Open();
    QComboBox* list = dialog->GeneralPage()->CameraList();
    // The list fills only once the device scan ends, after the dialog is already open, so the test
    // polls rather than checking at once.
    ASSERT_TRUE(WaitFor([&] { return list->count() == 2; }));
    EXPECT_EQ(list->currentIndex(), 1);
    // Filling the list late and selecting the stored camera is no change made by the user.
    EXPECT_FALSE(dialog->IsApplyEnabled());
}

TEST_F(SettingsDialogTest, WatermarkBrowserOffersPicturesAndACustomPictureThatIsNoFileFallsBack) {
    const QString mark = root_.path() + QStringLiteral("/mark.png");
    // Creates an empty file so that the browsed path names a real file.
    QFile(mark).open(QIODevice::WriteOnly);
    LoadConfig("[Standard]\nwater=2\nwaterpath=/old/mark.png\n");
    auto dialog = Open();
    // Queued before the click, so the fake file dialog answers with this path.
    fake_.dialogs->fileAnswers.push_back(mark);
    Click(GeneralButton(*dialog, kBrowseWatermark));
    ASSERT_EQ(fake_.dialogs->fileRequests.size(), 1);
    const FileDialogRequest& request = fake_.dialogs->fileRequests.front();
    ASSERT_EQ(request.filters.size(), 3);
    EXPECT_EQ(request.filters[0].text, u"JPG 格式(*.jpg; *.jpeg)"_qs);
    EXPECT_EQ(request.filters[0].patterns, u"*.jpg *.jpeg"_qs);
    EXPECT_EQ(request.filters[1].text, u"BMP 格式(*.bmp)"_qs);
    EXPECT_EQ(request.filters[1].patterns, u"*.bmp"_qs);
    EXPECT_EQ(request.filters[2].text, u"PNG 格式(*.png)"_qs);
    EXPECT_EQ(request.filters[2].patterns, u"*.png"_qs);
    EXPECT_EQ(request.defaultExtension, u"jpg"_qs);
    EXPECT_TRUE(request.fileMustExist);
    // The browser starts at the stored path, even though nothing exists there.
    EXPECT_EQ(request.initialPath, u"/old/mark.png"_qs);
    EXPECT_EQ(dialog->GeneralPage()->WatermarkPath()->text(), mark);

    Click(DialogButton(*dialog, SettingsIds::kApply));
    EXPECT_EQ(GetWatermarkKind(), 2);
    EXPECT_EQ(GetWatermarkPath(), mark);

    // A path that names nothing, or a folder, is no picture: the default watermark instead.
    for (const QString& path : {root_.path() + u"/missing.png"_qs, root_.path()}) {
        SCOPED_TRACE(path.toStdString());
        // Sets the stored kind back to custom on every round, so each fallback to 1 shows up on
        // its own.
        SetWatermarkKind(2);
        dialog->GeneralPage()->WatermarkPath()->setText(path);
        Click(DialogButton(*dialog, SettingsIds::kApply));
        EXPECT_EQ(GetWatermarkKind(), 1);
        // The stored path keeps the last picture that existed; only the kind falls back.
        EXPECT_EQ(GetWatermarkPath(), mark);
    }
    // The fallback happens without showing any message box.
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());

    Click(GeneralButton(*dialog, kNoWatermark));
    Click(DialogButton(*dialog, SettingsIds::kApply));
    EXPECT_EQ(GetWatermarkKind(), 0);
}

TEST_F(SettingsDialogTest, ApplyWritesTheSettingsFileAndEscapeCloses) {
    auto dialog = Open();
    Click(DialogButton(*dialog, SettingsIds::kAdvancedButton));
    Click(AdvancedButton(*dialog, AdvancedPageIds::kCountdownFast));
    Click(AdvancedButton(*dialog, AdvancedPageIds::kSizeLarge));
    // Countdown fast and size large are written to the file as photocount=2 and gifsize=2.
    Click(DialogButton(*dialog, SettingsIds::kApply));
    const QString written = ConfigText();
    EXPECT_TRUE(written.contains(u"photocount=2"_qs)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"gifsize=2"_qs)) << written.toStdString();
    // The stored choices come back as a countdown interval of 800 and an emoticon size of 320×240.
    EXPECT_EQ(CountdownInterval(), 800);
    EXPECT_EQ(EmoticonSize(), QSize(320, 240));
    // Escape rejects like Cancel, but what Apply has already stored stays.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(GetPhotoCount(), 2);
}

}  // namespace
