// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <thread>

#include "MainWindowFixture.h"
#include "base/Settings.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureWnd.h"
#include "imaging/ApplySceneEvent.h"
#include "imaging/SceneError.h"
#include "online/VorelHtmlView.h"
#include "platform/Dialogs.h"
#include "platform/MessageEvent.h"
#include "platform/TestCameras.h"
#include "resources/Menus.h"
#include "resources/TemplateMainWindow.h"
#include "support/SceneGifs.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPictureView.h"
#include "ui/controls/SkinSlider.h"
#include "ui/controls/SkinStatic.h"
#include "ui/main/CameraSliders.h"
#include "ui/main/LocalSceneList.h"
#include "ui/main/MainDecorations.h"
#include "ui/main/VorelDlg.h"
#include "ui/photos/ShootBar.h"
#include "ui/photos/ThumbStrip.h"
#include "ui/settings/NoCameraPanel.h"

namespace {

using namespace MainWindowIds;

bool IsGray(const QImage& frame) {
    // Only a sparse grid is sampled, every 37 rows and 41 columns: on a 640×480 frame that is y =
    // 0…444 (13 rows) by x = 0…615 (16 columns), 208 pixels in all. One pixel whose three channels
    // differ is enough to fail.
    for (int y = 0; y < frame.height(); y += 37) {
        for (int x = 0; x < frame.width(); x += 41) {
            const QRgb p = frame.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) {
                return false;
            }
        }
    }
    return true;
}

// The still test camera's top row of bars runs from grey on the left to blue on the right;
// 1 when a frame shows it so, -1 when mirrored, 0 when neither.
int SideOf(const QImage& frame) {
    // Both samples are taken on row 10, four pixels in from each side edge, so they fall inside
    // the top row of bars whichever way the frame is flipped.
    const QRgb left = frame.pixel(4, 10);
    const QRgb right = frame.pixel(frame.width() - 5, 10);
    const auto grey = [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) > 150; };
    const auto blue = [](QRgb p) { return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) > 150; };
    // The channel thresholds leave a wide gap, so a pixel that is neither clearly grey nor clearly
    // blue gives 0 rather than a side.
    return grey(left) && blue(right) ? 1 : blue(left) && grey(right) ? -1 : 0;
}

// Chooses the entry with that command in the pop-up menu of commands that opens next.
void ChooseInNextMenu(int command) {
    // The check is queued with a zero timer, so it runs from inside the event loop that the menu
    // spins while it is open. It must therefore be armed before the click that opens the menu.
    QTimer::singleShot(0, [command] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The ASSERTs in this lambda return from the lambda only; a missing menu or entry records
        // a failure and leaves any open menu as it is.
        ASSERT_NE(open, nullptr);
        for (const QAction* entry : open->actions()) {
            EXPECT_FALSE(entry->isCheckable())
                << "a check box beside " << entry->text().toStdString();
        }
        QAction* action = FindMenuItem(open, command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        // The entry is made active and then triggered with Return, the same way a keyboard user
        // chooses it, rather than by calling the action directly.
        open->setActiveAction(action);
        QTest::keyClick(open, Qt::Key_Return);
    });
}

void RightClick(QWidget* widget, QPoint pos) {
    // A simulated mouse click does not produce a context-menu event by itself, so one is built at
    // the same point in global coordinates and sent synchronously.
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, pos);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &menu);
}

TEST_F(MainWindowTest, ControlsCarryTheirSkinStylesAndTexts) {
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zemra拍照"));
    EXPECT_EQ(window->StyleId(), kWindowStyleId);
    EXPECT_FALSE(window->windowIcon().isNull());
    struct Expected {
        int id;
        std::uint32_t style;
        const char* text;
    };
    // An empty text means the button shows no caption; the comparison below still checks it, so
    // any text on those two tabs would fail.
    const Expected buttons[] = {
        {kResetCamera, kResetStyleId, "重置"},       {kResetEffect, kResetStyleId, "重置"},
        {kMirror, kMirrorStyleId, "镜像"},           {kTrueSide, kTrueSideStyleId, "正像"},
        {kPhotoTab, kPhotoTabStyleId, ""},           {kEmoticonTab, kEmoticonTabStyleId, ""},
        {kOnlineTab, kOnlineTabStyleId, "在线素材"}, {kLocalTab, kLocalTabStyleId, "本 地"},
    };
    for (const Expected& e : buttons) {
        auto* button = window->control<SkinButton>(e.id);
        ASSERT_NE(button, nullptr) << e.id;
        EXPECT_EQ(button->StyleId(), e.style) << e.id;
        EXPECT_TRUE(button->IsSkinned()) << e.id;
        // Texts are written as UTF-8 literals and converted here, so the Chinese captions compare
        // exactly with what the window set.
        EXPECT_EQ(button->text(), QString::fromUtf8(e.text)) << e.id;
    }
    const Expected statics[] = {
        {kCameraCaption, kGroupCaptionStyleId, "调整摄像头"},
        {kEffectCaption, kGroupCaptionStyleId, "颜色效果"},
        {kBrightnessLabel, kLabelStyleId, "亮度:"},
        {kContrastLabel, kLabelStyleId, "对比度:"},
        {kSaturationLabel, kLabelStyleId, "饱和度:"},
        {kSharpnessLabel, kLabelStyleId, "清晰度:"},
        {kSettingsLink, kLinkStyleId, "设置"},
    };
    for (const Expected& e : statics) {
        auto* text = window->control<SkinStatic>(e.id);
        ASSERT_NE(text, nullptr) << e.id;
        EXPECT_EQ(text->StyleId(), e.style) << e.id;
        EXPECT_EQ(text->text(), QString::fromUtf8(e.text)) << e.id;
    }
    for (int id : {kBrightness, kContrast, kSaturation, kSharpness}) {
        auto* slider = window->control<SkinSlider>(id);
        ASSERT_NE(slider, nullptr) << id;
        EXPECT_TRUE(slider->IsSkinned()) << id;
    }
    EXPECT_NE(window->control<SkinPictureView>(kPictureView), nullptr);
    EXPECT_FALSE(window->control(kPictureView)->isVisible());
    EXPECT_EQ(window->ShotMode(), 0);
    // These are the start-up defaults: mode 0 (single photos) and four shots per series.
    EXPECT_EQ(window->ShotsPerSeries(), 4);

    // The effects, in their order, and the online gallery in front of the local scenes.
    auto* effects = window->control<QListWidget>(kEffectList);
    ASSERT_EQ(effects->count(), 5);
    EXPECT_EQ(effects->item(0)->text(), QStringLiteral("影楼效果(冷蓝)"));
    EXPECT_EQ(effects->item(4)->text(), QStringLiteral("黑白"));
    EXPECT_TRUE(window->control<SkinButton>(kOnlineTab)->GetCheck());
    EXPECT_FALSE(window->control<SkinButton>(kLocalTab)->GetCheck());
    EXPECT_TRUE(window->control(kOnlineTab)->isEnabled());
    EXPECT_TRUE(window->GalleryArea()->isVisible());
    EXPECT_FALSE(window->control(kSceneList)->isVisible());
    // The gallery tabs switch the two, and a pressed tab stays pressed.
    for (int tab : {kLocalTab, kLocalTab, kOnlineTab}) {
        QTest::mouseClick(window->control(tab), Qt::LeftButton);
        EXPECT_EQ(window->control<SkinButton>(kLocalTab)->GetCheck(), tab == kLocalTab);
        EXPECT_EQ(window->control<SkinButton>(kOnlineTab)->GetCheck(), tab == kOnlineTab);
        EXPECT_EQ(window->control(kSceneList)->isVisible(), tab == kLocalTab);
        EXPECT_EQ(window->GalleryArea()->isVisible(), tab == kOnlineTab);
    }
    // The gallery-tab clicks above must leave the photo tab and the mirror choice untouched.
    EXPECT_TRUE(window->control<SkinButton>(kPhotoTab)->GetCheck());
    EXPECT_TRUE(window->control<SkinButton>(kMirror)->GetCheck());
    EXPECT_FALSE(window->control<SkinButton>(kTrueSide)->GetCheck());
}

// The layout at the template's size and larger: the preview stays 640×480 in the middle of the
// centre column and everything placed over it follows.
class MainWindowLayoutTest : public MainWindowTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(MainWindowLayoutTest, PreviewStaysCentredAtItsSizeAndOverlaysFollowIt) {
    auto window = Open();
    // An empty QSize() parameter keeps the window at the size it opened with, that is, the
    // template's size.
    if (!GetParam().isEmpty()) {
        window->resize(GetParam());
        QApplication::processEvents();
    }
    const QRect all = window->rect();
    const QRect preview = window->CaptureWnd()->geometry();
    EXPECT_EQ(preview.size(), QSize(640, 480));

    const QRect left = window->control(kEffectList)->geometry();
    const QRect gallery = window->GalleryArea()->geometry();
    // The centre column lies between the left column (150 wide from the frame) and the gallery's
    // column; the preview sits in its middle.
    const int centreLeft = 4 + 150;
    // Gaps are compared as left gap = preview.left() − 154 and right gap = centreRight −
    // preview.right() − 1, since QRect::right() is one less than left + width. With gallery.left()
    // = 1001, centreRight = 994 and the column is 840 wide, so a centred preview starts at 254
    // with right() = 893, giving 100 on each side.
    const int centreRight = gallery.left() - 7;
    EXPECT_LE(std::abs((preview.left() - centreLeft) - (centreRight - preview.right() - 1)), 1);
    EXPECT_LT(left.right(), preview.left());
    EXPECT_GT(gallery.left(), preview.right());
    EXPECT_GE(preview.top(), 4 + window->CaptionHeight() + 8);

    const QRect bar = window->ShootBar()->geometry();
    const QRect strip = window->PhotoStrip()->geometry();
    EXPECT_EQ(bar.height(), 73);
    EXPECT_EQ(strip.height(), 81);
    EXPECT_GT(bar.top(), preview.bottom());
    // bar.bottom() + 1 is the first row below the bar, and the strip starts four rows after that.
    // For example, a bar ending on row 700 puts the strip at row 705.
    EXPECT_EQ(strip.top(), bar.bottom() + 1 + 1 + 3);
    EXPECT_TRUE(all.contains(strip));

    // The picture viewer and the no-camera panel exactly cover the preview, the local list covers
    // the gallery, and the emoticon strip covers the photo strip, so each pair swaps in place.
    EXPECT_EQ(window->control(kPictureView)->geometry(), preview);
    EXPECT_EQ(window->NoCameraPanel()->geometry(), preview);
    EXPECT_EQ(window->control(kSceneList)->geometry(), gallery);
    EXPECT_EQ(window->EmoticonStrip()->geometry(), strip);
    // Both mode tabs are 98×29 and sit with their bottom edge on the caption height, at fixed x
    // positions that do not move as the window widens.
    EXPECT_EQ(window->control(kPhotoTab)->geometry(),
              QRect(174, window->CaptionHeight() - 29, 98, 29));
    EXPECT_EQ(window->control(kEmoticonTab)->geometry(),
              QRect(286, window->CaptionHeight() - 29, 98, 29));
    // The settings link is anchored to the right edge: 140 px in from it and 1 px from the top.
    EXPECT_EQ(window->control(kSettingsLink)->geometry(), QRect(all.width() - 140, 1, 40, 20));
    EXPECT_TRUE(all.contains(gallery));
    EXPECT_EQ(left.size(), QSize(92, 427));
}

// Each size runs the whole layout check once; the empty QSize() case is the template's own size.
INSTANTIATE_TEST_SUITE_P(Sizes, MainWindowLayoutTest,
                         ::testing::Values(QSize(), QSize(1400, 900), QSize(1920, 1080)));

TEST_F(MainWindowTest, PaintsSideBandsAndWhiteMarginsBesideTheEffectList) {
    auto window = Open();
    const QImage shot = window->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // The grab is in device pixels, so logical coordinates are scaled by the device pixel ratio
    // before sampling; otherwise the test would read the wrong spot on high-DPI screens.
    const auto at = [&](int x, int y) { return shot.pixel(int(x * ratio), int(y * ratio)); };
    const QRect list = window->control(kEffectList)->geometry();
    const QRgb band = kSideBandArgb;
    // Left band, between the mirror switch row and the effect caption; right band below the
    // gallery.
    const QRect mirror = window->control(kMirror)->geometry();
    EXPECT_EQ(at(6, mirror.bottom() + 4), band);
    const QRect gallery = window->GalleryArea()->geometry();
    EXPECT_EQ(at(gallery.center().x(), gallery.bottom() + 5), band);
    // Sampling 8 px outside either side of the effect list, at its vertical middle, checks the
    // white margins rather than the band colour.
    EXPECT_EQ(at(list.left() - 8, list.center().y()), qRgb(255, 255, 255));
    EXPECT_EQ(at(list.right() + 8, list.center().y()), qRgb(255, 255, 255));
    // The caption's background picture lies behind the group caption.
    const QRect caption = window->control(kCameraCaption)->geometry();
    // A pixel just right of the group caption must differ from the band colour, showing that a
    // picture and not plain band fills the caption row.
    EXPECT_NE(at(caption.right() + 20, caption.top()), band);
}

TEST_F(MainWindowTest, StartsTheCameraAndSetsUpTheSlidersFromIt) {
    auto window = Open();
    // This is ASSERT because every check below depends on a running camera.
    ASSERT_TRUE(WaitForFrames(*window));
    EXPECT_FALSE(window->NoCameraPanel()->isVisible());
    EXPECT_EQ(window->ShootBar()->GetState(), ShootBarState::Idle);
    auto* brightness = window->control<QSlider>(kBrightness);
    EXPECT_TRUE(brightness->isEnabled());
    EXPECT_LT(brightness->minimum(), brightness->maximum());
    // The test camera has no sharpness: that slider is off at 0..1.
    auto* sharpness = window->control<QSlider>(kSharpness);
    EXPECT_FALSE(sharpness->isEnabled());
    // A disabled slider gets the range 0..1 rather than 0..0.
    EXPECT_EQ(sharpness->maximum(), 1);
    // The camera that opened is remembered.
    EXPECT_EQ(GetDeviceName(), DefaultTestCameraId());
}

TEST_F(MainWindowTest, EffectsActOnTheLivePictureAndResetClearsThem) {
    auto window = Open();
    ASSERT_TRUE(WaitForFrames(*window));
    auto* effects = window->control<QListWidget>(kEffectList);
    // The bar is put into Viewing first, so the test can see that choosing an effect returns it to
    // Idle.
    window->ShootBar()->SetState(ShootBarState::Viewing);
    // Row 4 is "黑白", the black-and-white effect, so every sampled pixel of the next frame should
    // be grey.
    effects->setCurrentRow(4);
    EXPECT_TRUE(IsGray(NextFrame(*window)));
    // Choosing an effect brings the live picture back.
    EXPECT_EQ(window->ShootBar()->GetState(), ShootBarState::Idle);

    // Row 0 is the cool-blue studio effect; the frame it produces is kept so the reset can be
    // compared against it.
    effects->setCurrentRow(0);
    const QImage blue = NextFrame(*window);
    EXPECT_FALSE(IsGray(blue));
    QTest::mouseClick(window->control(kResetEffect), Qt::LeftButton);
    EXPECT_TRUE(effects->selectedItems().isEmpty());
    const QImage plain = NextFrame(*window);
    // The blue wash is gone: the corner of the pattern loses its blue cast.
    EXPECT_LT(qBlue(plain.pixel(5, 5)) - qRed(plain.pixel(5, 5)),
              qBlue(blue.pixel(5, 5)) - qRed(blue.pixel(5, 5)));
}

TEST_F(MainWindowTest, LocalScenesListPicturesOnlyAndApplyAndDeleteWithoutAsking) {
    // A picture and a text file are both placed in the scene folder; only the picture may appear
    // in the list.
    ASSERT_TRUE(MakeScene(qRgb(255, 0, 0)).save(SceneFolder() + QStringLiteral("red.png")));
    QFile notes(SceneFolder() + QStringLiteral("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();

    auto window = Open();
    auto* list = window->control<QListWidget>(kSceneList);
    // The folder is read when the local tab is first chosen.
    EXPECT_EQ(list->count(), 0);
    // The command is sent directly rather than by clicking the tab.
    window->OnCommand(kLocalTab);
    ASSERT_TRUE(WaitForFrames(*window));
    // The thumbnails come once the live picture is up.
    ASSERT_TRUE(WaitFor([&] { return !window->LocalScenes().IsFilling(); }));
    ASSERT_EQ(list->count(), 1);

    list->setCurrentRow(0);
    // This is polled because applying a scene may take more than the two frames NextFrame waits
    // for; red at (5, 5) is the scene's opaque corner square.
    EXPECT_TRUE(WaitFor([&] { return NextFrame(*window).pixel(5, 5) == qRgb(255, 0, 0); }));

    const QPoint item = list->visualItemRect(list->item(0)).center();
    // The menu choice is armed before the right-click, because the context menu runs its own loop
    // until an entry is chosen.
    ChooseInNextMenu(kDeleteSceneCommand);
    RightClick(list->viewport(), item);
    EXPECT_FALSE(QFile::exists(SceneFolder() + QStringLiteral("red.png")));
    EXPECT_EQ(list->count(), 0);
    // No message box was shown, which is how the test checks that deletion happened without
    // asking.
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
    // The scene that was on screen stays there.
    EXPECT_EQ(NextFrame(*window).pixel(5, 5), qRgb(255, 0, 0));
}

TEST_F(MainWindowTest, SceneThumbnailsComeWhenTheCameraCannotStart) {
    ASSERT_TRUE(MakeScene(qRgb(255, 0, 0)).save(SceneFolder() + QStringLiteral("red.png")));
    // Each fault is tried in a fresh window, with the default camera unplugged so that the broken
    // camera is the only one.
    for (const TestCameraFault fault : {TestCameraFault::CannotOpen, TestCameraFault::Hangs}) {
        UnplugTestCamera(DefaultTestCameraId());
        const QString broken = PlugTestCamera({QString(), 640, 480, 20, fault});
        auto window = Open();
        auto* list = window->control<QListWidget>(kSceneList);
        window->OnCommand(kLocalTab);
        // The timeout is longer than the default because the list is expected only after the
        // camera start has failed.
        EXPECT_TRUE(WaitFor([&] { return list->count() == 1; }, 10000)) << int(fault);
        // The window is destroyed before the camera is unplugged and released, and the camera list
        // is then reset to bring the default camera back for the next round.
        window.reset();
        UnplugTestCamera(broken);
        ReleaseHangingTestCameras();
        ResetTestCameras();
    }
}

TEST_F(MainWindowTest, TheGalleryStartsAfterTheFirstPictureOrOnceTheCameraHasFailed) {
    {
        auto window = Open();
        ASSERT_TRUE(WaitForFrames(*window));
        EXPECT_TRUE(WaitFor([&] { return window->HtmlView()->IsStarted(); }));
    }
    // The chosen camera shows nothing yet: the web engine waits with it.
    const QString hanging = PlugTestCamera({QString(), 640, 480, 20, TestCameraFault::Hangs});
    // The configured device is pointed at the hanging camera, so start-up tries that camera first.
    SetDeviceName(hanging);
    auto window = Open();
    // After 1.5 s with no frames, the web view must still not have started.
    QTest::qWait(1500);
    EXPECT_FALSE(window->HtmlView()->IsStarted());
    // Once the hang is released, the camera start can finish and the gallery must then start
    // within 10 s.
    ReleaseHangingTestCameras();
    EXPECT_TRUE(WaitFor([&] { return window->HtmlView()->IsStarted(); }, 10000));
    window.reset();
    UnplugTestCamera(hanging);
    ResetTestCameras();
}

TEST_F(MainWindowTest, WithoutTheGalleryModuleTheOnlineTabIsOffAndTheLocalListShows) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The window is built directly with an empty folder as its third argument, so Open() and its
    // exposure wait are not used; the test expects the online tab to be disabled in this case.
    auto window = std::make_unique<CVorelDlg>(fake_.services, nullptr, empty.path());
    window->show();
    auto* online = window->control<SkinButton>(kOnlineTab);
    EXPECT_FALSE(online->isEnabled());
    EXPECT_TRUE(window->control<SkinButton>(kLocalTab)->GetCheck());
    EXPECT_TRUE(window->control(kSceneList)->isVisible());
    EXPECT_FALSE(window->HtmlView()->isVisible());
    ASSERT_TRUE(WaitForFrames(*window));
    QTest::mouseClick(online, Qt::LeftButton);
    // After a short wait, the disabled online tab's click must have changed nothing: the local
    // list is still shown and the web view has not started.
    QTest::qWait(300);
    EXPECT_TRUE(window->control(kSceneList)->isVisible());
    EXPECT_FALSE(window->HtmlView()->IsStarted());
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The ASSERT returns from this helper only; the file is closed when it goes out of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST_F(MainWindowTest, ApplySceneMessageAddsNewScenesAndAnUnreadableFileClearsTheScene) {
    auto window = Open();
    ASSERT_TRUE(WaitForFrames(*window));
    auto* list = window->control<QListWidget>(kSceneList);
    ASSERT_TRUE(WaitFor([&] { return !window->LocalScenes().IsFilling(); }));
    ASSERT_EQ(list->count(), 0);

    const QString green = SceneFolder() + QStringLiteral("green.png");
    ASSERT_TRUE(MakeScene(qRgb(0, 255, 0)).save(green));
    // Passing true as the last argument lists the scene as a new item; the blue case below passes
    // false and gets no item.
    EXPECT_TRUE(SendApplyScene(window.get(), green, true));
    ASSERT_TRUE(WaitFor([&] { return list->count() == 1; }));
    // The list item stores the scene's full path under Qt::UserRole.
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), green);
    EXPECT_EQ(NextFrame(*window).pixel(5, 5), qRgb(0, 255, 0));
    // A scene already in the folder is applied without an item.
    const QString blue = SceneFolder() + QStringLiteral("blue.png");
    ASSERT_TRUE(MakeScene(qRgb(0, 0, 255)).save(blue));
    EXPECT_TRUE(SendApplyScene(window.get(), blue, false));
    ASSERT_TRUE(WaitFor([&] { return NextFrame(*window).pixel(5, 5) == qRgb(0, 0, 255); }));
    EXPECT_EQ(list->count(), 1);
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());

    // Not a picture at a glance: refused at once.
    const QString broken = SceneFolder() + QStringLiteral("broken.png");
    // The content starts like a PNG but is not one; SendApplyScene rejects it synchronously by
    // returning false, and the shown scene is cleared.
    WriteFile(broken, "\x89PNG garbage");
    EXPECT_FALSE(SendApplyScene(window.get(), broken, true));
    EXPECT_EQ(list->count(), 1);
    EXPECT_NE(NextFrame(*window).pixel(5, 5), qRgb(0, 0, 255));
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].text, SceneErrorText(broken, SceneError::NotAPicture));
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].caption, QStringLiteral("温馨提示"));
    // Broken further in: refused once it has been read, the scene cleared then.
    SendApplyScene(window.get(), green, false);
    ASSERT_TRUE(WaitFor([&] { return NextFrame(*window).pixel(5, 5) == qRgb(0, 255, 0); }));
    const QString cut = SceneFolder() + QStringLiteral("cut.gif");
    // Only the first 781 bytes (13 + 3 × 256) of a ten-frame GIF are kept. The file passes the
    // quick check, so the send returns true, and it is refused later, when it is read.
    WriteFile(cut, SceneGifs::SolidFrames(QSize(640, 480), {0xFFFF0000}, 10).left(13 + 3 * 256));
    EXPECT_TRUE(SendApplyScene(window.get(), cut, true));
    ASSERT_TRUE(WaitFor([&] { return fake_.dialogs->messageBoxes.size() == 2; }));
    EXPECT_EQ(fake_.dialogs->messageBoxes[1].text, SceneErrorText(cut, SceneError::NotAPicture));
    EXPECT_NE(NextFrame(*window).pixel(5, 5), qRgb(0, 255, 0));
    EXPECT_EQ(list->count(), 1);
    // A bare message carries no scene: nothing happens.
    EXPECT_EQ(SendMessage(window.get(), WM_APPLY_SCENE, 0, 1), 0);
    EXPECT_EQ(list->count(), 1);

    // Queued from another thread, the path travels with the message.
    const QString yellow = SceneFolder() + QStringLiteral("yellow.png");
    ASSERT_TRUE(MakeScene(qRgb(255, 255, 0)).save(yellow));
    // The post is made from a separate thread and joined before waiting, so the message is already
    // queued when the waits below begin; the path is passed as its own QString copy.
    std::thread([&] { EXPECT_TRUE(PostApplyScene(window.get(), QString(yellow), true)); }).join();
    ASSERT_TRUE(WaitFor([&] { return list->count() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return NextFrame(*window).pixel(5, 5) == qRgb(255, 255, 0); }));
}

// Where the running light of a SceneGifs::RunningLight scene is on a processed frame: the first
// spot in its colour along the middle of the band, or (-1, -1).
QPoint LightSpot(const QImage& frame) {
    // k runs from 1 to 39 over the same 40 positions the scene was built with; only the centre
    // pixel of each position is compared, and it must match the light colour exactly.
    for (int k = 1; k < 40; ++k) {
        const QPoint at = SceneGifs::RunningLightAt(frame.size(), 40, k).center();
        if (frame.pixel(at) == SceneGifs::kLightColour) {
            return at;
        }
    }
    return QPoint(-1, -1);
}

TEST_F(MainWindowTest, ChosenAnimatedScenePlaysAndBrokenOrHugeScenesAreRefusedWithAMessage) {
    // The a-, b- and c- prefixes match rows 0, 1 and 2 as the test uses them below.
    const QString light = SceneFolder() + QStringLiteral("a-light.gif");
    const QString later = SceneFolder() + QStringLiteral("b-later.png");
    const QString wide = SceneFolder() + QStringLiteral("c-wide.gif");
    WriteFile(light, SceneGifs::RunningLight(QSize(640, 480), 40, 5));
    ASSERT_TRUE(MakeScene(qRgb(255, 0, 0)).save(later));
    // A 5000×16 GIF is expected to be refused as too large rather than as unreadable.
    WriteFile(wide, SceneGifs::SolidFrames(QSize(5000, 16), {0xFFFF0000}, 10));

    auto window = Open();
    auto* list = window->control<QListWidget>(kSceneList);
    window->OnCommand(kLocalTab);
    ASSERT_TRUE(WaitForFrames(*window));
    // The thumbnails come once the live picture is up.
    ASSERT_TRUE(WaitFor([&] { return !window->LocalScenes().IsFilling(); }));
    ASSERT_EQ(list->count(), 3);

    list->setCurrentRow(0);
    // The band colour at (5, 5) shows the animated scene is applied, before the test looks for the
    // light.
    ASSERT_TRUE(WaitFor([&] { return NextFrame(*window).pixel(5, 5) == SceneGifs::kBandColour; }));
    // It plays: the light is seen in two places.
    QPoint seen(-1, -1);
    // The first spot found is kept, and the wait ends only when the light is found somewhere else,
    // which shows the frames advance.
    EXPECT_TRUE(WaitFor([&] {
        const QPoint spot = LightSpot(NextFrame(*window));
        if (seen.x() < 0) {
            seen = spot;
        }
        return spot.x() >= 0 && spot != seen;
    }));

    struct Case {
        int row;
        QString path;
        SceneError error;
    };
    // The second file goes bad after the list was made.
    WriteFile(later, "junk");
    // Both broken rows are tried while the animated scene is playing.
    const Case cases[] = {{2, wide, SceneError::TooLarge}, {1, later, SceneError::NotAPicture}};
    for (const Case& c : cases) {
        // The current message count is taken before each choice, so each case waits for exactly
        // one new box.
        const int before = static_cast<int>(fake_.dialogs->messageBoxes.size());
        list->setCurrentRow(c.row);
        ASSERT_TRUE(WaitFor([&] { return fake_.dialogs->messageBoxes.size() == before + 1; }));
        EXPECT_EQ(fake_.dialogs->messageBoxes.last().text, SceneErrorText(c.path, c.error));
        EXPECT_EQ(fake_.dialogs->messageBoxes.last().caption, QStringLiteral("温馨提示"));
        // The playing scene stays, and stays marked in the list.
        EXPECT_EQ(NextFrame(*window).pixel(5, 5), SceneGifs::kBandColour);
        // A refused choice leaves the current row and the selection on the scene that is still
        // shown.
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_TRUE(list->item(0)->isSelected());
        EXPECT_FALSE(list->item(c.row)->isSelected());
    }
}

TEST_F(MainWindowTest, ModeTabsSwitchStripsAndDoNothingWhileBusy) {
    auto window = Open();
    CShootBar* bar = window->ShootBar();
    auto* photoTab = window->control<SkinButton>(kPhotoTab);
    auto* emoticonTab = window->control<SkinButton>(kEmoticonTab);

    // While the bar is Busy, a click on the other tab must change neither the mode, the tab
    // states, the strips nor the bar state.
    bar->SetState(ShootBarState::Busy);
    QTest::mouseClick(emoticonTab, Qt::LeftButton);
    EXPECT_EQ(window->ShotMode(), 0);
    EXPECT_EQ(photoTab->GetCheck(), 1);
    EXPECT_EQ(emoticonTab->GetCheck(), 0);
    EXPECT_TRUE(window->PhotoStrip()->isVisible());
    EXPECT_EQ(bar->GetState(), ShootBarState::Busy);

    bar->SetState(ShootBarState::Viewing);
    QTest::mouseClick(emoticonTab, Qt::LeftButton);
    // The emoticon tab sets mode 2 and takes the bar from Viewing back to Idle.
    EXPECT_EQ(window->ShotMode(), 2);
    EXPECT_EQ(emoticonTab->GetCheck(), 1);
    EXPECT_EQ(photoTab->GetCheck(), 0);
    EXPECT_TRUE(window->EmoticonStrip()->isVisible());
    EXPECT_FALSE(window->PhotoStrip()->isVisible());
    EXPECT_EQ(bar->GetState(), ShootBarState::Idle);

    // The photo tab always goes back to single photos, from continuous mode too.
    QTest::mouseClick(photoTab, Qt::LeftButton);
    // Mode 1 is continuous shooting; it is set while the photo tab is already pressed, so the next
    // photo-tab click is ignored.
    window->SetShotMode(1);
    QTest::mouseClick(photoTab, Qt::LeftButton);
    EXPECT_EQ(window->ShotMode(), 1) << "an already chosen tab does nothing";
    QTest::mouseClick(emoticonTab, Qt::LeftButton);
    // Going through the emoticon tab and back to the photo tab then resets the mode to 0.
    QTest::mouseClick(photoTab, Qt::LeftButton);
    EXPECT_EQ(window->ShotMode(), 0);
    EXPECT_TRUE(window->PhotoStrip()->isVisible());
    // The panel may only set the photo modes.
    window->SetShotMode(2);
    EXPECT_EQ(window->ShotMode(), 0);
}

TEST_F(MainWindowTest, WithoutCameraThePanelShowsAndAnArrivingCameraStartsWithoutAction) {
    UnplugTestCamera(DefaultTestCameraId());
    auto window = Open();
    ASSERT_TRUE(WaitFor([&] { return window->NoCameraPanel()->isVisible(); }));
    EXPECT_FALSE(window->CaptureWnd()->isVisible());
    EXPECT_FALSE(window->Capture().CameraAvailable());
    // Empty sliders that do nothing and say nothing.
    auto* contrast = window->control<QSlider>(kContrast);
    EXPECT_TRUE(contrast->isEnabled());
    // With no camera, the sliders stay enabled but have maximum 0.
    EXPECT_EQ(contrast->maximum(), 0);
    // A key press on a slider and a click on reset must not raise any message box.
    QTest::keyClick(contrast, Qt::Key_Right);
    QTest::mouseClick(window->control(kResetCamera), Qt::LeftButton);
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());

    // Plugging a camera in is enough: the window starts it with no user action and remembers it as
    // the device.
    const QString plugged = PlugTestCamera();
    ASSERT_TRUE(WaitForFrames(*window));
    EXPECT_FALSE(window->NoCameraPanel()->isVisible());
    EXPECT_GT(contrast->maximum(), 0);
    EXPECT_EQ(GetDeviceName(), plugged);

    // Pulling it out brings the panel back.
    window->ShootBar()->SetState(ShootBarState::Busy);
    UnplugTestCamera(plugged);
    ASSERT_TRUE(WaitFor([&] { return window->NoCameraPanel()->isVisible(); }));
    EXPECT_EQ(window->ShootBar()->GetState(), ShootBarState::Idle);
}

TEST_F(MainWindowTest, MirrorChoiceAndEscapeBringTheLivePictureBackButEscapeNeverCloses) {
    auto window = Open();
    ASSERT_TRUE(WaitForFrames(*window));
    CShootBar* bar = window->ShootBar();
    QWidget* viewer = window->control(kPictureView);
    // This simulates viewing a taken picture by hand: bar in Viewing, viewer shown, preview
    // hidden.
    const auto viewPicture = [&] {
        bar->SetState(ShootBarState::Viewing);
        viewer->show();
        window->CaptureWnd()->hide();
    };

    viewPicture();
    QTest::mouseClick(window->control(kTrueSide), Qt::LeftButton);
    EXPECT_EQ(window->control<SkinButton>(kTrueSide)->GetCheck(), 1);
    EXPECT_EQ(window->control<SkinButton>(kMirror)->GetCheck(), 0);
    EXPECT_EQ(bar->GetState(), ShootBarState::Idle);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(window->CaptureWnd()->isVisible());

    // During a countdown the choice is made but the panel is left alone.
    bar->SetState(ShootBarState::Busy);
    QTest::mouseClick(window->control(kMirror), Qt::LeftButton);
    EXPECT_EQ(window->control<SkinButton>(kMirror)->GetCheck(), 1);
    EXPECT_EQ(bar->GetState(), ShootBarState::Busy);

    viewPicture();
    window->activateWindow();
    // The first Escape leaves viewing and shows the live picture; the second, with the bar already
    // Idle, must not close the window.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(bar->GetState(), ShootBarState::Idle);
    EXPECT_FALSE(viewer->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, MirrorChoiceFlipsTheLivePictureAndSurvivesACameraRestart) {
    // A still camera gives identical frames, so SideOf compares the same bars every time.
    TestCameraSetup still;
    still.still = true;
    SetDeviceName(PlugTestCamera(still));
    auto window = Open();
    ASSERT_TRUE(WaitForFrames(*window));
    EXPECT_EQ(SideOf(NextFrame(*window)), 1) << "every start begins with \"镜像\": as delivered";

    QTest::mouseClick(window->control(kTrueSide), Qt::LeftButton);
    EXPECT_EQ(SideOf(NextFrame(*window)), -1);

    // SendMessage delivers synchronously, so the capture is already Starting on the next line.
    SendMessage(window.get(), WM_RESTART_CAMERA);
    ASSERT_EQ(window->Capture().State(), CaptureState::Starting);
    ASSERT_TRUE(WaitForFrames(*window));
    // After the restart, the frame is still flipped and the true-side button still pressed.
    EXPECT_EQ(SideOf(NextFrame(*window)), -1);
    EXPECT_EQ(window->control<SkinButton>(kTrueSide)->GetCheck(), 1);

    QTest::mouseClick(window->control(kMirror), Qt::LeftButton);
    EXPECT_EQ(SideOf(NextFrame(*window)), 1);
}

// While the camera restarts it is still available but runs no pipeline. A slider moved then is
// no sign that the camera lacks the control: no warning, and the camera takes the position once
// it runs again.
TEST_F(MainWindowTest, ASliderMovedDuringARestartIsAppliedOnceTheCameraRunsWithoutAWarning) {
    auto window = Open();
    ASSERT_TRUE(WaitForFrames(*window));
    auto* brightness = window->control<QSlider>(kBrightness);
    // Brightness starts at 0, so two PageUp steps must leave it above 0.
    ASSERT_EQ(brightness->value(), 0);

    SendMessage(window.get(), WM_RESTART_CAMERA);
    ASSERT_EQ(window->Capture().State(), CaptureState::Starting);
    QTest::keyClick(brightness, Qt::Key_PageUp);
    QTest::keyClick(brightness, Qt::Key_PageUp);
    const int moved = brightness->value();
    ASSERT_GT(moved, 0);
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());

    ASSERT_TRUE(WaitForFrames(*window));
    EXPECT_EQ(brightness->value(), moved) << "the slider kept its place";
    // The test reads property 0 of the capture as the brightness and expects it to equal the
    // slider.
    EXPECT_EQ(window->Capture().GetProperty(0).value, moved) << "and the camera took it";
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
    // The fixture set this to true, and nothing during the restart may have cleared it.
    EXPECT_TRUE(WarnUnsupportedOnce);
}

struct FailureMessageCase {
    // name becomes the suffix of each instantiated test's name.
    const char* name;
    TestCameraFault fault;
    const char* text;
    const char* caption;
};

class MainWindowFailureTest : public MainWindowTest,
                              public ::testing::WithParamInterface<FailureMessageCase> {};

// The configured camera fails: the window says why, and once the message is answered the first
// camera opens.
TEST_P(MainWindowFailureTest, TellsWhyTheCameraDidNotStartThenOpensTheFirstOne) {
    const FailureMessageCase& c = GetParam();
    TestCameraSetup faulty;
    faulty.fault = c.fault;
    SetDeviceName(PlugTestCamera(faulty));
    bool liveWhileAsked = true;
    CVorelDlg* opened = nullptr;
    // whileOpen runs while the fake message box is up; it records whether the capture was still
    // anything other than Stopped at that moment.
    fake_.dialogs->whileOpen = [&](const MessageBoxCall&) {
        liveWhileAsked = opened->Capture().State() != CaptureState::Stopped;
    };
    // opened is set before show(), so it is already valid by the time any box appears; the 400 ms
    // timeout makes the hanging camera fail quickly.
    auto window = Open([&](CVorelDlg& w) {
        opened = &w;
        w.Capture().SetOpenTimeoutMs(400);
    });
    ASSERT_TRUE(WaitForFrames(*window));
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    const MessageBoxCall& box = fake_.dialogs->messageBoxes.front();
    EXPECT_EQ(box.text, QString::fromUtf8(c.text));
    EXPECT_EQ(box.caption, QString::fromUtf8(c.caption));
    // The box must be informational with only an OK button.
    EXPECT_EQ(box.flags, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_FALSE(liveWhileAsked) << "the first camera opens only after the answer";
    // After the answer, the first camera opens and its id replaces the configured faulty one.
    EXPECT_EQ(GetDeviceName(), DefaultTestCameraId());
}

// CannotOpen and Hangs give the same text and caption; only a camera without 24-bit true colour
// gets a different message.
INSTANTIATE_TEST_SUITE_P(
    Faults, MainWindowFailureTest,
    ::testing::Values(
        FailureMessageCase{"InUse", TestCameraFault::CannotOpen,
                           "无法打开摄像头， 请检查摄像头是否被占用。", "无法打开摄像头"},
        FailureMessageCase{"Hangs", TestCameraFault::Hangs,
                           "无法打开摄像头， 请检查摄像头是否被占用。", "无法打开摄像头"},
        FailureMessageCase{"NoTrueColour", TestCameraFault::NoTrueColour,
                           "您的摄像头不支持24位真色，无法使用Zemra拍照！", "温馨提示"}),
    [](const ::testing::TestParamInfo<FailureMessageCase>& info) { return info.param.name; });

TEST_F(MainWindowTest, SpaceStartsTheCountdownOnlyFromAnIdlePanel) {
    auto window = Open();
    ASSERT_TRUE(WaitForFrames(*window));
    CShootBar* bar = window->ShootBar();
    window->activateWindow();

    // Space while viewing a picture must leave the bar in Viewing.
    bar->SetState(ShootBarState::Viewing);
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(bar->GetState(), ShootBarState::Viewing);

    bar->SetState(ShootBarState::Idle);
    // From Idle, Space makes the bar Busy and starts the countdown.
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(bar->GetState(), ShootBarState::Busy);
    EXPECT_TRUE(bar->IsCountingDown());
    bar->SetState(ShootBarState::Idle);
}

TEST_F(MainWindowTest, SettingsLinkAndPostedSettingsCommandOpenNothingDuringACountdown) {
    auto window = Open();
    ASSERT_TRUE(WaitForFrames(*window));
    window->ShootBar()->SetState(ShootBarState::Busy);
    // Both the click and the posted command are tried; processEvents delivers the posted one
    // before the check.
    QTest::mouseClick(window->control(kSettingsLink), Qt::LeftButton);
    PostMessage(window.get(), WM_COMMAND_POSTED, kSettingsLink);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window->ShootBar()->GetState(), ShootBarState::Busy);
}

TEST_F(MainWindowTest, CaptionBandMenuOffersTheAboutBoxWithNameAndVersion) {
    auto window = Open();
    QString aboutTexts;
    // The outer timer inspects the caption-band menu. Before pressing Return it arms the inner
    // timer, which then runs inside the about box's modal loop.
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        EXPECT_FALSE(FindMenuItem(open, kRestoreCommand)->isEnabled());
        EXPECT_TRUE(FindMenuItem(open, kMaximiseCommand)->isEnabled());
        // Window commands toggle nothing: no check boxes.
        for (const QAction* entry : open->actions()) {
            EXPECT_FALSE(entry->isCheckable()) << entry->text().toStdString();
        }
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            ASSERT_NE(about, nullptr);
            for (auto* text : about->findChildren<SkinStatic*>()) {
                // Every SkinStatic text in the about box is joined with '|' so the checks below
                // can search one string.
                aboutTexts += text->text() + QLatin1Char('|');
            }
            about->close();
        });
        open->setActiveAction(FindMenuItem(open, kAboutCommand));
        QTest::keyClick(open, Qt::Key_Return);
    });
    // The right-click is made in the caption band: mid-width, 10 px from the top.
    RightClick(window.get(), QPoint(window->width() / 2, 10));
    EXPECT_TRUE(aboutTexts.contains(QStringLiteral("Zemra拍照"))) << qPrintable(aboutTexts);
    EXPECT_TRUE(aboutTexts.contains(QStringLiteral("版本 1."))) << qPrintable(aboutTexts);
    // Closing the about box must leave the main window open.
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
