// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "FakeShootBarHost.h"
#include "ManualStepTimer.h"
#include "base/Settings.h"
#include "resources/TemplateShootBar.h"
#include "support/BuiltSkin.h"
#include "support/FakeServices.h"
#include "support/WaitFor.h"
#include "ui/controls/FixtureSkin.h"
#include "ui/controls/MouseDriver.h"
#include "ui/controls/SkinButton.h"
#include "ui/photos/ShootBar.h"

namespace {

using namespace ShootBarIds;

// Every button of the panel, in the order Shown() reports them.
const int kAllButtons[] = {kClearScene, kShutter,      kMode,     kPhotoFolder, kGifFolder,
                           kSaveAs,     kOpenInEditor, kCopyToQQ, kBackToLive};

// The panel in its place below the preview, 640 × 73, on the program's own skin.
class ShootBarTest : public ::testing::Test {
  protected:
    // The program's built skin is loaded once per suite. The geometries checked below come from
    // its pictures.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadBuiltSkin()); }

    void SetUp() override {
        // Both settings are reset before each test. SetPhotoCount chooses the countdown speed: 1
        // gives 1000 ms steps, as StepLengthComesFromTheCountdownSpeed shows.
        SetSoundSwitch(1);
        SetPhotoCount(1);
        window_.resize(640, 73);
        Make();
    }

    void Make() {
        // The old panel goes before the new one is made, so only one panel sits in the window.
        bar_.reset();
        auto timer = std::make_unique<ManualStepTimer>();
        // The panel owns the timer once it is moved in. timer_ stays valid only while bar_ holds
        // this panel.
        timer_ = timer.get();
        bar_ = std::make_unique<CShootBar>(host_, fake_.services, &window_, std::move(timer));
        bar_->setGeometry(0, 0, 640, 73);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    SkinButton* Button(int id) { return bar_->control<SkinButton>(id); }

    // The ids of the buttons that show, in the order of kAllButtons.
    QList<int> Shown() {
        QList<int> shown;
        for (int id : kAllButtons) {
            if (Button(id)->isVisible()) {
                shown << id;
            }
        }
        return shown;
    }

    void Click(int id) {
        QWidget* button = Button(id);
        // Visibility is asserted first, since a hidden button would not take the click.
        // mouse::Click then presses at the button's centre.
        ASSERT_TRUE(button->isVisible()) << id;
        mouse::Click(button, button->rect().center());
    }

    // Answers the next pop-up menu with keys, noting where it opened and which item was checked.
    void AnswerMenu(QList<Qt::Key> keys) {
        // The zero-delay timer runs from inside the menu's own event loop, once the click has
        // opened the menu. An assertion failure ends only the lambda. Each call answers a single
        // menu.
        QTimer::singleShot(0, [this, keys] {
            auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(open, nullptr);
            menuAt_ = open->pos();
            // Texts are appended, so a test clears menuChecked_ or menuToggles_ before a second
            // menu if it compares them again.
            for (QAction* action : open->actions()) {
                if (action->isChecked()) {
                    menuChecked_ << action->text();
                }
                if (action->isCheckable()) {
                    menuToggles_ << action->text();
                }
            }
            for (Qt::Key key : keys) {
                QTest::keyClick(open, key);
            }
        });
    }

    // Closes a pop-up menu that opens from now on, noting that one did.
    void RefuseMenu() {
        // If no pop-up is active when the timer fires, menuOpened_ stays false. That flag is what
        // the tests check.
        QTimer::singleShot(0, [this] {
            if (QWidget* open = QApplication::activePopupWidget()) {
                menuOpened_ = true;
                open->close();
            }
        });
    }

    QWidget window_;
    FakeServices fake_;
    FakeShootBarHost host_;
    std::unique_ptr<CShootBar> bar_;
    ManualStepTimer* timer_ = nullptr;  // the panel's countdown timer
    QPoint menuAt_;
    QStringList menuChecked_;
    QStringList menuToggles_;
    bool menuOpened_ = false;
};

TEST_F(ShootBarTest, StartsIdleWithTheIdleRowCentredAndTheFolderButtonRight) {
    EXPECT_EQ(bar_->GetState(), ShootBarState::Idle);
    EXPECT_EQ(Shown(), (QList<int>{kClearScene, kShutter, kMode, kPhotoFolder}));
    EXPECT_EQ(Button(kMode)->text(), u" 单拍模式"_qs);
    EXPECT_TRUE(Button(kMode)->isEnabled());
    // Two equal stretches of (640 - 217 - 59) / 2 around the shutter group.
    EXPECT_EQ(Button(kClearScene)->geometry(), QRect(182, 7, 58, 58));
    EXPECT_EQ(Button(kShutter)->geometry(), QRect(250, 3, 66, 67));
    EXPECT_EQ(Button(kMode)->geometry(), QRect(316, 17, 83, 38));
    EXPECT_EQ(Button(kPhotoFolder)->geometry(), QRect(581, 13, 39, 46));
    // The review row, laid out alongside; the emoticon buttons share their counterparts' places.
    EXPECT_EQ(Button(kSaveAs)->geometry(), QRect(20, 16, 98, 41));
    EXPECT_EQ(Button(kOpenInEditor)->geometry(), QRect(138, 16, 163, 41));
    EXPECT_EQ(Button(kBackToLive)->geometry(), QRect(448, 16, 113, 41));
    EXPECT_EQ(Button(kCopyToQQ)->geometry(), QRect(138, 16, 118, 41));
    EXPECT_EQ(Button(kGifFolder)->geometry(), Button(kPhotoFolder)->geometry());

    // A wider panel moves the right-hand buttons with its edge.
    bar_->resize(800, 73);
    // At width 800 the folder button moves right by the extra 160 (581 to 741). Back-to-live's
    // last pixel is 800 − 20 − 39 − 20 − 1 = 720, leaving 20 pixels before the folder button.
    EXPECT_EQ(Button(kPhotoFolder)->geometry(), QRect(741, 13, 39, 46));
    EXPECT_EQ(Button(kGifFolder)->geometry(), QRect(741, 13, 39, 46));
    EXPECT_EQ(Button(kBackToLive)->geometry().right(), 800 - 20 - 39 - 20 - 1);
}

TEST_F(ShootBarTest, StatesShowTheirButtonsInEachMode) {
    bar_->SetState(ShootBarState::Viewing);
    EXPECT_EQ(Shown(), (QList<int>{kPhotoFolder, kSaveAs, kOpenInEditor, kBackToLive}));
    bar_->SetState(ShootBarState::Busy);
    EXPECT_EQ(Shown(), QList<int>{});

    // The main window's emoticon tab: mode 2, then Idle.
    host_.mode = 2;
    // host_.mode is changed directly, and RefreshMode makes the panel read it. Setting the state
    // afterwards then shows the buttons of the new mode.
    bar_->RefreshMode();
    bar_->SetState(ShootBarState::Idle);
    EXPECT_EQ(Shown(), (QList<int>{kClearScene, kShutter, kMode, kGifFolder}));
    EXPECT_EQ(Button(kMode)->text(), u" 闪图模式"_qs);
    EXPECT_FALSE(Button(kMode)->isEnabled());
    bar_->SetState(ShootBarState::Viewing);
    EXPECT_EQ(Shown(), (QList<int>{kGifFolder, kSaveAs, kCopyToQQ, kBackToLive}));
    // Busy leaves the emoticon folder where it was.
    bar_->SetState(ShootBarState::Busy);
    EXPECT_EQ(Shown(), QList<int>{kGifFolder});

    // Back to the photo tab.
    host_.mode = 0;
    bar_->RefreshMode();
    bar_->SetState(ShootBarState::Idle);
    EXPECT_EQ(Shown(), (QList<int>{kClearScene, kShutter, kMode, kPhotoFolder}));
    EXPECT_TRUE(Button(kMode)->isEnabled());
    EXPECT_EQ(Button(kMode)->text(), u" 单拍模式"_qs);
}

TEST_F(ShootBarTest, ButtonsCallTheMainWindow) {
    Click(kClearScene);
    EXPECT_EQ(host_.calls, QStringList{u"ClearSceneAndEffect"_qs});

    host_.calls.clear();
    bar_->SetState(ShootBarState::Viewing);
    Click(kOpenInEditor);
    // Back-to-live calls ShowLiveView and returns the panel to Idle.
    Click(kBackToLive);
    EXPECT_EQ(host_.calls, (QStringList{u"OpenInEditor"_qs, u"ShowLiveView"_qs}));
    EXPECT_EQ(bar_->GetState(), ShootBarState::Idle);

    host_.calls.clear();
    host_.mode = 2;
    bar_->RefreshMode();
    bar_->SetState(ShootBarState::Viewing);
    Click(kCopyToQQ);
    EXPECT_EQ(host_.calls, QStringList{u"CopyToQQ"_qs});
    // Copying leaves the panel in Viewing.
    EXPECT_EQ(bar_->GetState(), ShootBarState::Viewing);
}

TEST_F(ShootBarTest, WithoutACameraTheShutterAndModeButtonsDoNothing) {
    host_.cameraAvailable = false;
    RefuseMenu();
    Click(kMode);
    Click(kShutter);
    bar_->Shoot();
    // Lets RefuseMenu's zero-delay timer run, so a menu that had opened would be noticed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(menuOpened_);
    EXPECT_EQ(bar_->GetState(), ShootBarState::Idle);
    EXPECT_FALSE(bar_->IsCountingDown());
    EXPECT_TRUE(host_.calls.isEmpty());
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
}

TEST_F(ShootBarTest, CountdownPlaysThreeTwoOneThenStartsTheSeries) {
    for (int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        SetSoundSwitch(sound);
        fake_.sound->played.clear();
        host_.calls.clear();
        // Setting Idle readies the shutter. The CountShot before it leaves a stale count, which
        // the click must reset to 0.
        bar_->SetState(ShootBarState::Idle);
        bar_->CountShot();
        Click(kShutter);
        EXPECT_EQ(bar_->GetState(), ShootBarState::Busy);
        // The countdown starts at 4. Three steps leave 1, and the fourth both reaches 0 and calls
        // StartSeries.
        EXPECT_EQ(bar_->CountdownLeft(), 4);
        EXPECT_EQ(bar_->ShotsTaken(), 0);
        EXPECT_TRUE(bar_->IsCountingDown());
        timer_->Step(3);
        EXPECT_TRUE(host_.calls.isEmpty()) << "three steps are not the whole countdown";
        EXPECT_EQ(bar_->CountdownLeft(), 1);
        timer_->Step();
        EXPECT_EQ(host_.calls, QStringList{u"StartSeries"_qs});
        EXPECT_EQ(bar_->CountdownLeft(), 0);
        EXPECT_FALSE(bar_->IsCountingDown());
        QStringList names;
        for (const QString& path : fake_.sound->played) {
            // section(u'/', -2) keeps the last two parts of the path, e.g. ".../Sound/3.wav"
            // becomes "Sound/3.wav".
            names << path.section(u'/', -2);
        }
        EXPECT_EQ(names,
                  sound ? QStringList({u"Sound/3.wav"_qs, u"Sound/2.wav"_qs, u"Sound/1.wav"_qs})
                        : QStringList());
        // The panel waits for the main window: still Busy, nothing more happens.
        timer_->Step(5);
        EXPECT_EQ(host_.calls.size(), 1);
        EXPECT_EQ(bar_->GetState(), ShootBarState::Busy);
    }
}

TEST_F(ShootBarTest, StepLengthComesFromTheCountdownSpeed) {
    // Speeds 0, 1 and 2 give steps of 1200, 1000 and 800 ms. The panel reports the step length and
    // passes the same value to the timer's Start.
    for (const auto& [speed, ms] : {std::pair{0, 1200}, {1, 1000}, {2, 800}}) {
        SetPhotoCount(speed);
        // Each Shoot leaves the panel Busy. Setting Idle again stops that countdown and lets the
        // next Shoot act.
        bar_->SetState(ShootBarState::Idle);
        bar_->Shoot();
        EXPECT_EQ(bar_->CountdownStepMs(), ms) << speed;
        EXPECT_EQ(timer_->intervalMs, ms) << speed;
    }
    bar_->SetState(ShootBarState::Idle);
    EXPECT_FALSE(bar_->IsCountingDown());
}

// The panel's own timer: a countdown of four real steps, on the event loop.
TEST_F(ShootBarTest, ThePanelsOwnTimerRunsTheCountdown) {
    host_.calls.clear();
    // Built without a timer, so this second panel counts down on its own timer, on the event loop.
    // The 1 ms steps keep the wait short.
    CShootBar bar(host_, fake_.services, &window_);
    bar.SetCountdownIntervalSource([] { return 1; });
    bar.SetState(ShootBarState::Idle);
    bar.Shoot();
    EXPECT_TRUE(bar.IsCountingDown());
    ASSERT_TRUE(WaitFor([&] { return !host_.calls.isEmpty(); }));
    EXPECT_EQ(host_.calls, QStringList{u"StartSeries"_qs});
    EXPECT_EQ(bar.CountdownLeft(), 0);
    EXPECT_FALSE(bar.IsCountingDown());
}

TEST_F(ShootBarTest, ChangingTheStateStopsTheCountdownAndRepeatingItDoesNot) {
    bar_->Shoot();
    bar_->SetState(ShootBarState::Busy);
    // Setting Busy again while already Busy is no change of state, so the countdown keeps running
    // and completes after four steps.
    EXPECT_TRUE(bar_->IsCountingDown()) << "the same state again changes nothing";
    timer_->Step(4);
    EXPECT_EQ(host_.calls, QStringList{u"StartSeries"_qs});

    // A camera unplugged mid-countdown: the main window sets Idle, and nothing is taken.
    for (ShootBarState next : {ShootBarState::Idle, ShootBarState::Viewing}) {
        host_.calls.clear();
        bar_->SetState(ShootBarState::Idle);
        bar_->Shoot();
        timer_->Step();
        // One step in, a real change of state stops the countdown. The four further steps then
        // call nothing.
        bar_->SetState(next);
        EXPECT_FALSE(bar_->IsCountingDown());
        timer_->Step(4);
        EXPECT_TRUE(host_.calls.isEmpty());
        EXPECT_EQ(bar_->GetState(), next);
    }
}

TEST_F(ShootBarTest, ShootOnlyActsWhileIdle) {
    bar_->SetState(ShootBarState::Viewing);
    bar_->Shoot();
    // Outside Idle, Shoot leaves the state as it was and starts no countdown.
    EXPECT_EQ(bar_->GetState(), ShootBarState::Viewing);
    EXPECT_FALSE(bar_->IsCountingDown());
}

TEST_F(ShootBarTest, CountShotCountsFromTheShutter) {
    bar_->Shoot();
    timer_->Step(4);
    ASSERT_EQ(host_.calls, QStringList{u"StartSeries"_qs});
    for (int shot = 1; shot <= 4; ++shot) {
        // ShotsTaken counts CountShot calls since the last Shoot.
        bar_->CountShot();
        EXPECT_EQ(bar_->ShotsTaken(), shot);
    }
    // Going through Viewing and back to Idle lets Shoot act again, and that Shoot resets the count
    // to 0.
    bar_->SetState(ShootBarState::Viewing);
    bar_->SetState(ShootBarState::Idle);
    bar_->Shoot();
    EXPECT_EQ(bar_->ShotsTaken(), 0);
}

TEST_F(ShootBarTest, ModeMenuOpensBelowTheButtonAndSetsTheMode) {
    SkinButton* button = Button(kMode);
    // The expected spot is the button's bottom-left, 5 pixels further left, in global coordinates.
    const QPoint expected = button->mapToGlobal(QPoint(-5, button->height()));

    // No item is active when the menu opens. The first Down selects the first item (single shot),
    // the second Down selects continuous, and Return picks it, setting mode 1.
    AnswerMenu({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    Click(kMode);
    EXPECT_EQ(menuAt_, expected);
    EXPECT_EQ(menuChecked_, QStringList{u"单拍模式"_qs});
    // Both modes are choices: each shows its check box, checked or not.
    EXPECT_EQ(menuToggles_, (QStringList{u"单拍模式"_qs, u"连拍模式"_qs}));
    EXPECT_EQ(host_.calls, QStringList{u"SetShotMode 1"_qs});
    EXPECT_EQ(host_.mode, 1);
    EXPECT_EQ(button->text(), u" 连拍模式"_qs);

    // The menu checks the mode in force; dismissing it changes nothing.
    menuChecked_.clear();
    // Escape dismisses the menu. The host call count stays at 1 and the label keeps continuous
    // mode.
    AnswerMenu({Qt::Key_Escape});
    Click(kMode);
    EXPECT_EQ(menuChecked_, QStringList{u"连拍模式"_qs});
    EXPECT_EQ(host_.calls.size(), 1);
    EXPECT_EQ(button->text(), u" 连拍模式"_qs);

    // A single Down selects the first item, single shot, which returns the mode to 0.
    AnswerMenu({Qt::Key_Down, Qt::Key_Return});
    Click(kMode);
    EXPECT_EQ(host_.mode, 0);
    EXPECT_EQ(button->text(), u" 单拍模式"_qs);
}

TEST_F(ShootBarTest, EmoticonModeKeepsTheMenuShut) {
    host_.mode = 2;
    bar_->RefreshMode();
    // Disabled, the button takes no click; clicked all the same, the menu still stays shut.
    RefuseMenu();
    Click(kMode);
    // Qt ignores mouse clicks on a disabled button. Emitting clicked directly checks that the
    // panel's own handler also refuses to open the menu in mode 2.
    emit Button(kMode)->clicked();
    QCoreApplication::processEvents();
    EXPECT_FALSE(menuOpened_);
    EXPECT_TRUE(host_.calls.isEmpty());
}

struct SaveCase {
    int mode;
    // nullopt stands for a cancelled dialog.
    std::optional<QString> chosen;
    QString expectedCall;  // empty: nothing saved
};

TEST_F(ShootBarTest, SaveAsAsksForANameAndSavesByItsExtension) {
    // ".BMP" in upper case still saves as image/bmp. A ".png" name in mode 0 saves as image/png
    // even though the photo filters list only JPG and BMP.
    const SaveCase cases[] = {
        {0, u"/pics/copy.BMP"_qs, u"SavePictureAs /pics/copy.BMP image/bmp"_qs},
        {1, u"/pics/copy.jpeg"_qs, u"SavePictureAs /pics/copy.jpeg image/jpeg"_qs},
        {0, u"/pics/copy.png"_qs, u"SavePictureAs /pics/copy.png image/png"_qs},
        {2, u"/pics/face.gif"_qs, u"SavePictureAs /pics/face.gif image/gif"_qs},
        {0, std::nullopt, QString()},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.chosen.value_or(u"cancelled"_qs).toStdString());
        host_.mode = c.mode;
        host_.selected = u"/home/me/zemra   0007.jpg"_qs;
        host_.calls.clear();
        fake_.dialogs->fileRequests.clear();
        // The fake dialog answers the next request with this path, or with nothing for a cancel.
        fake_.dialogs->fileAnswers = {c.chosen};
        bar_->RefreshMode();
        // Passing through Idle makes Viewing a real change each time, even when the previous case
        // left the panel in Viewing.
        bar_->SetState(ShootBarState::Idle);
        bar_->SetState(ShootBarState::Viewing);
        Click(kSaveAs);
        ASSERT_EQ(fake_.dialogs->fileRequests.size(), 1);
        const FileDialogRequest& request = fake_.dialogs->fileRequests[0];
        EXPECT_EQ(request.initialPath, host_.selected);
        EXPECT_EQ(request.defaultExtension, c.mode == 2 ? u"gif"_qs : u"jpg"_qs);
        ASSERT_EQ(request.filters.size(), c.mode == 2 ? 1 : 2);
        EXPECT_EQ(request.filters[0].text,
                  c.mode == 2 ? u"GIF 格式(*.gif)"_qs : u"JPG 格式(*.jpg; *.jpeg)"_qs);
        EXPECT_EQ(host_.calls,
                  c.expectedCall.isEmpty() ? QStringList() : QStringList{c.expectedCall});
    }
}

// Both folders come from settings and do not exist yet. Each click creates its folder and asks the
// shell to open it, in click order.
TEST_F(ShootBarTest, FolderButtonsCreateAndOpenTheirFolders) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString photos = root.path() + u"/相册/"_qs;
    const QString emoticons = root.path() + u"/表情/"_qs;
    SetPhotoFolder(photos);
    SetGifFolder(emoticons);

    Click(kPhotoFolder);
    // The emoticon folder button shows only in mode 2, so the mode is switched before it is
    // clicked.
    host_.mode = 2;
    bar_->RefreshMode();
    Click(kGifFolder);
    EXPECT_TRUE(QDir(photos).exists());
    EXPECT_TRUE(QDir(emoticons).exists());
    EXPECT_EQ(fake_.shell->opened, (QStringList{photos, emoticons}));
}

}  // namespace

namespace {

// The panel as it shows in the main window: over the main window's skinned frame, which its
// transparent background lets through.
class ShootBarRenderTest : public ShootBarTest {
  protected:
    // Builds the panel anew over a skinned main-window frame, at (20, 40). Assigning bar_ destroys
    // the panel from ShootBarTest::SetUp, and timer_ is pointed at the new panel's timer.
    void SetUp() override {
        ShootBarTest::SetUp();
        frame_.ApplyDialogStyle(100016);
        frame_.resize(680, 200);
        auto timer = std::make_unique<ManualStepTimer>();
        timer_ = timer.get();
        bar_ = std::make_unique<CShootBar>(host_, fake_.services, &frame_, std::move(timer));
        bar_->setGeometry(20, 40, 640, 73);
        frame_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    }
    // frame_ is destroyed before the base class's bar_, and as the panel's parent it would delete
    // the panel itself. Resetting bar_ here deletes the panel once, while frame_ still exists.
    void TearDown() override { bar_.reset(); }

    QImage Render() {
        // The image is not filled first, so every pixel must come from render.
        QImage image(bar_->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        bar_->render(&painter);
        return image;
    }

    // Adds a labelled row to the sheet people look at.
    void AddRow(const QString& label) { rows_.append({label, Render()}); }

    void SaveSheet(const QString& name) {
        // Rows are 81 pixels apart below an 8-pixel margin, each holding a 73-pixel render. Labels
        // go in a 154-pixel column, and the image starts at x 162, so 810 = 162 + 640 + 8.
        QImage sheet(640 + 170, int(rows_.size()) * 81 + 8, QImage::Format_RGB32);
        sheet.fill(QColor(0x4A, 0x55, 0x60));
        QPainter painter(&sheet);
        painter.setPen(Qt::white);
        painter.setFont(QFont(u"WenQuanYi Micro Hei"_qs, 10));
        for (int i = 0; i < rows_.size(); ++i) {
            const int y = 8 + i * 81;
            painter.drawText(QRect(8, y, 154, 73), Qt::AlignVCenter | Qt::TextWordWrap,
                             rows_[i].first);
            painter.drawImage(162, y, rows_[i].second);
        }
        const char* bin = std::getenv("ZEMRA_BIN_DIR");
        // The sheet is saved under tests/, one level above the build directory, for people to look
        // at. Nothing compares it.
        sheet.save(QString::fromLocal8Bit(bin) + u"/../tests/"_qs + name);
    }

    SkinDialog frame_{nullptr, WindowStyle::kMainWindow};
    QList<std::pair<QString, QImage>> rows_;
};

TEST_F(ShootBarRenderTest, EveryStateShowsTheFramesPictureBehindIt) {
    const QRgb magenta = qRgb(255, 0, 255);
    // Each check renders the panel, adds the image to the sheet, and requires no pixel within 30
    // of magenta and none exactly black.
    const auto check = [&](const QString& label) {
        AddRow(label);
        const QImage& image = rows_.back().second;
        // Nothing of the key colour and no unpainted black anywhere.
        EXPECT_EQ(fixture::CountNear(image, image.rect(), magenta, 30), 0) << label.toStdString();
        EXPECT_EQ(fixture::CountNear(image, image.rect(), qRgb(0, 0, 0), 0), 0)
            << label.toStdString();
    };

    check(u"空闲 单拍"_qs);
    host_.mode = 1;
    bar_->RefreshMode();
    check(u"空闲 连拍"_qs);
    bar_->SetState(ShootBarState::Viewing);
    check(u"查看 照片"_qs);
    host_.mode = 2;
    bar_->RefreshMode();
    bar_->SetState(ShootBarState::Idle);
    check(u"空闲 闪图"_qs);
    bar_->SetState(ShootBarState::Viewing);
    check(u"查看 闪图"_qs);

    host_.mode = 0;
    bar_->RefreshMode();
    bar_->SetState(ShootBarState::Idle);
    bar_->Shoot();
    // Each count from 4 down to 1 is rendered before its step. After four steps StartSeries has
    // been called.
    for (int left = 4; left >= 1; --left) {
        ASSERT_EQ(bar_->CountdownLeft(), left);
        check(QStringLiteral("倒计时 %1").arg(left));
        timer_->Step();
    }
    ASSERT_EQ(host_.calls, QStringList{u"StartSeries"_qs});
    // Each counted shot is rendered, so the sheet shows the indicator for one to four shots.
    for (int shot = 1; shot <= 4; ++shot) {
        bar_->CountShot();
        check(QStringLiteral("已拍 %1 张").arg(shot));
    }
    SaveSheet(u"shootbar-states.png"_qs);
}

}  // namespace
