// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include <functional>
#include <memory>

#include "MainWindowFixture.h"
#include "base/Settings.h"
#include "capture/CaptureWnd.h"
#include "imaging/ApplySceneEvent.h"
#include "imaging/PhotoCapturedEvent.h"
#include "platform/Dialogs.h"
#include "platform/MessageEvent.h"
#include "platform/TestCameras.h"
#include "resources/TemplateMainWindow.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPictureView.h"
#include "ui/main/FlashWindow.h"
#include "ui/main/ShootingSequence.h"
#include "ui/main/ShotTimer.h"
#include "ui/main/VorelDlg.h"
#include "ui/photos/ShootBar.h"
#include "ui/photos/ThumbStrip.h"
#include "ui/settings/NoCameraPanel.h"

namespace {

using namespace MainWindowIds;

// The pause between shots, stepped by the test.
class StepTimer : public ShotTimer {
  public:
    // Only stores the delay and callback; nothing runs until the test calls Fire.
    void Start(int delayMs, std::function<void()> elapsed) override {
        lastDelayMs = delayMs;
        elapsed_ = std::move(elapsed);
    }
    void Stop() override { elapsed_ = nullptr; }
    // Active exactly while a callback is held. Start sets one; Stop and Fire clear it.
    bool IsActive() const override { return elapsed_ != nullptr; }
    void Fire() {
        // The callback is moved out and cleared before it runs. If it calls Start for the next
        // pause, the new callback survives. With nothing pending, Fire does nothing.
        auto elapsed = std::move(elapsed_);
        elapsed_ = nullptr;
        if (elapsed) {
            elapsed();
        }
    }
    // Holds the delay from the latest Start call so a test can check the pause length.
    int lastDelayMs = 0;

  private:
    std::function<void()> elapsed_;
};

// Sums the absolute channel differences and ignores alpha. For example, (250, 10, 5) against (255,
// 0, 0) gives 5 + 10 + 5 = 20, which is within the default 40.
bool Near(QRgb a, QRgb b, int tolerance = 40) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) <=
           tolerance;
}

QStringList Files(const QString& folder) {
    // Hidden and system entries are included and sorted by name, so a stray file under any name
    // breaks an equality check.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The main window with the test camera, a red scene square in the top-left corner of every
// frame, fresh photo and emoticon folders and the pause between shots stepped by the test.
class ShootingTest : public MainWindowTest {
  protected:
    // The folders are not created here, so tests without an mkpath of their own rely on saving to
    // create them. The sound switch is on so played sounds are recorded.
    void SetUp() override {
        MainWindowTest::SetUp();
        photos_ = root_.path() + QStringLiteral("/photos/");
        emoticons_ = root_.path() + QStringLiteral("/emoticons/");
        SetPhotoFolder(photos_);
        SetGifFolder(emoticons_);
        SetSoundSwitch(1);
    }

    // Frames must arrive before the scene is applied. The wait for an exactly red pixel at (5, 5)
    // shows the scene reaches processed frames. The StepTimer is handed to the window, and timer_
    // stays valid only while window_ lives.
    void OpenWithScene() {
        window_ = Open();
        ASSERT_TRUE(WaitForFrames(*window_));
        const QString scene = SceneFolder() + QStringLiteral("red.png");
        ASSERT_TRUE(MakeScene(qRgb(255, 0, 0)).save(scene));
        ASSERT_TRUE(SendApplyScene(window_.get(), scene, false));
        ASSERT_TRUE(WaitFor([&] { return NextFrame(*window_).pixel(5, 5) == qRgb(255, 0, 0); }));
        auto timer = std::make_unique<StepTimer>();
        timer_ = timer.get();
        window_->Shooting().SetTimer(std::move(timer));
        // The countdown interval is fixed at 20 so countdowns do not depend on settings.
        window_->ShootBar()->SetCountdownIntervalSource([] { return 20; });
    }

    // Starts a series from the live picture, as the end of the countdown does.
    void StartSeries() {
        // The bar is set to Idle before the live view is shown, then to Busy, so the series starts
        // from the state a finished countdown leaves.
        window_->ShootBar()->SetState(ShootBarState::Idle);
        window_->ShowLiveView();
        window_->ShootBar()->SetState(ShootBarState::Busy);
        window_->StartSeries();
    }

    // Waits for the shot under way to be dealt with, then for each further pause steps the timer.
    bool RunSeries() {
        // Each round waits up to 15 s until a pause is pending or the series has ended. An ended
        // series returns true, a pending pause is fired, and a timed-out wait returns false.
        while (WaitFor([&] { return timer_->IsActive() || !window_->Shooting().IsRunning(); },
                       15000)) {
            if (!window_->Shooting().IsRunning()) {
                return true;
            }
            timer_->Fire();
        }
        return false;
    }

    CThumbStrip& PhotoStrip() { return *window_->PhotoStrip(); }
    SkinPictureView& Viewer() { return *window_->control<SkinPictureView>(kPictureView); }

    QString photos_;
    QString emoticons_;
    std::unique_ptr<CVorelDlg> window_;
    StepTimer* timer_ = nullptr;
};

TEST_F(ShootingTest, SpaceTakesOnePhotoOfTheProcessedFrameAndShowsIt) {
    OpenWithScene();
    QTest::keyClick(window_.get(), Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return PhotoStrip().Count() == 1; }, 15000));

    // The first free number in an empty folder is 0001.
    const QString photo = photos_ + QStringLiteral("zemra   0001.jpg");
    EXPECT_EQ(Files(photos_), QStringList{QStringLiteral("zemra   0001.jpg")});
    const QImage saved(photo);
    // 640 × 480 is the camera's frame size, so the photo is taken at full size.
    ASSERT_EQ(saved.size(), QSize(640, 480));
    // The scene's red square reaches the saved photo, within JPEG tolerance.
    EXPECT_TRUE(Near(saved.pixel(10, 10), qRgb(255, 0, 0))) << "the scene is in the photo";

    EXPECT_EQ(PhotoStrip().Selected(), 0);
    EXPECT_EQ(PhotoStrip().PathAt(0), photo);
    EXPECT_TRUE(Viewer().isVisible());
    EXPECT_FALSE(window_->CaptureWnd()->isVisible());
    EXPECT_EQ(window_->ShootBar()->GetState(), ShootBarState::Viewing);
    EXPECT_EQ(window_->ShootBar()->ShotsTaken(), 1);
    // The shot sound is the last one recorded.
    EXPECT_TRUE(fake_.sound->played.last().endsWith(QStringLiteral("paizhao.wav")));
    ASSERT_NE(window_->Shooting().Flash(), nullptr);
    // The expected title is compared exactly as the code spells it.
    EXPECT_EQ(window_->Shooting().Flash()->windowTitle(), QStringLiteral("flahswindow"));

    // Folders holding 0001 and 0003: the next photo fills the gap.
    QFile::copy(photo, photos_ + QStringLiteral("zemra   0003.jpg"));
    // With 0001 and 0003 present, the next shot takes 0002, the lowest free number, not one above
    // the highest.
    StartSeries();
    ASSERT_TRUE(RunSeries());
    EXPECT_TRUE(QFile::exists(photos_ + QStringLiteral("zemra   0002.jpg")));
    EXPECT_EQ(PhotoStrip().PathAt(PhotoStrip().Selected()),
              photos_ + QStringLiteral("zemra   0002.jpg"));
}

TEST_F(ShootingTest, ContinuousSeriesGivesFourPhotosAndTheirSheetAboveAnExistingNumber) {
    ASSERT_TRUE(QDir().mkpath(photos_));
    // A non-picture file holding number 0005 must neither be overwritten nor shown in the strip.
    QFile taken(photos_ + QStringLiteral("zemra   0005.jpg"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("someone else's");
    taken.close();

    OpenWithScene();
    ASSERT_TRUE(WaitFor([&] { return PhotoStrip().Count() == 0; }));
    window_->SetShotMode(1);
    StartSeries();
    ASSERT_TRUE(RunSeries());
    // Mode 1 pauses 1000 ms between shots.
    EXPECT_EQ(timer_->lastDelayMs, 1000);

    // Four photos take 0001–0004 below the existing 0005, and the sheet skips past it to 0006. The
    // foreign file is unchanged.
    EXPECT_EQ(Files(photos_),
              QStringList({"zemra   0001.jpg", "zemra   0002.jpg", "zemra   0003.jpg",
                           "zemra   0004.jpg", "zemra   0005.jpg", "zemra   0006.jpg"}));
    QFile kept(photos_ + QStringLiteral("zemra   0005.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("someone else's"));

    // The sheet: white margins, the four shots in reading order at (2, 2), (W/2 + 1, 2),
    // (2, H/2 + 1), (W/2 + 1, H/2 + 1), each (W/2 − 3) × (H/2 − 3) with the scene square in its
    // corner. The margins are checked before JPEG blurs them.
    const QImage& drawn = window_->Shooting().Sheet().Image();
    // The in-memory sheet is checked exactly. With W = 640 and H = 480, each cell is 317 × 237.
    // The first cell covers x 2–318 and the second starts at 321, so x 319 and 320 are margin; y
    // 239 and 240 likewise.
    ASSERT_EQ(drawn.size(), QSize(640, 480));
    for (const QPoint margin :
         {QPoint(0, 0), QPoint(1, 300), QPoint(319, 100), QPoint(320, 100), QPoint(100, 239),
          QPoint(100, 240), QPoint(639, 479), QPoint(638, 200), QPoint(200, 478), QPoint(500, 1)}) {
        EXPECT_EQ(drawn.pixel(margin), 0xFFFFFFFFu) << margin.x() << "," << margin.y();
    }
    // Each cell's first pixel is red and its diagonal neighbour is white, which fixes where each
    // shot starts.
    for (const QPoint cell : {QPoint(2, 2), QPoint(321, 2), QPoint(2, 241), QPoint(321, 241)}) {
        EXPECT_TRUE(Near(drawn.pixel(cell), qRgb(255, 0, 0))) << cell.x() << "," << cell.y();
        EXPECT_EQ(drawn.pixel(cell - QPoint(1, 1)), 0xFFFFFFFFu) << cell.x() << "," << cell.y();
    }
    const QImage sheet(photos_ + QStringLiteral("zemra   0006.jpg"));
    ASSERT_EQ(sheet.size(), QSize(640, 480));
    // In the saved JPEG, 6 px inside each cell is red and 30 px inside is not. The scene square
    // ends before 30 px in each scaled cell.
    for (const QPoint cell : {QPoint(2, 2), QPoint(321, 2), QPoint(2, 241), QPoint(321, 241)}) {
        EXPECT_TRUE(Near(sheet.pixel(cell + QPoint(6, 6)), qRgb(255, 0, 0)))
            << cell.x() << "," << cell.y();
        EXPECT_FALSE(Near(sheet.pixel(cell + QPoint(30, 30)), qRgb(255, 0, 0)));
    }

    // The strip holds the four photos and the sheet but not the unreadable 0005. The sheet, at
    // index 4, is selected.
    ASSERT_EQ(PhotoStrip().Count(), 5);
    EXPECT_EQ(PhotoStrip().Selected(), 4);
    EXPECT_EQ(PhotoStrip().PathAt(4), photos_ + QStringLiteral("zemra   0006.jpg"));
    EXPECT_EQ(window_->ShootBar()->ShotsTaken(), 4);
    EXPECT_EQ(Viewer().Picture()->image().size(), QSize(640, 480));
    EXPECT_EQ(window_->ShootBar()->GetState(), ShootBarState::Viewing);
}

TEST_F(ShootingTest, EmoticonSeriesWritesOneGifOfFourFramesWithScaleDelayAndWatermark) {
    // The setting comments give the resulting size and delay. 20 hundredths is the 200 ms that
    // nextImageDelay reports for each frame.
    SetGifSize(0);   // 200 × 150
    SetGifCount(1);  // 20 hundredths a frame
    // A plain blue 12 × 12 mark, so its pixels are easy to find in the frames.
    QImage mark(12, 12, QImage::Format_RGB32);
    mark.fill(qRgb(0, 0, 255));
    const QString markPath = root_.path() + QStringLiteral("/mark.png");
    ASSERT_TRUE(mark.save(markPath));
    SetWatermarkKind(2);
    SetWatermarkPath(markPath);

    OpenWithScene();
    QTest::mouseClick(window_->control<SkinButton>(kEmoticonTab), Qt::LeftButton);
    // Choosing the emoticon tab switches the shot mode to 2.
    ASSERT_EQ(window_->ShotMode(), 2);
    StartSeries();
    ASSERT_TRUE(RunSeries());

    // The series writes one GIF to the emoticon folder and nothing to the photo folder.
    EXPECT_EQ(Files(emoticons_), QStringList{QStringLiteral("zemra   0001.gif")});
    EXPECT_TRUE(Files(photos_).isEmpty());
    QImageReader gif(emoticons_ + QStringLiteral("zemra   0001.gif"));
    EXPECT_EQ(gif.imageCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const QImage frame = gif.read();
        ASSERT_EQ(frame.size(), QSize(200, 150)) << i;
        EXPECT_EQ(gif.nextImageDelay(), 200) << i;
        EXPECT_TRUE(Near(frame.pixel(3, 3), qRgb(255, 0, 0))) << "scene, frame " << i;
        // 200 − 2 − 6 = 192 and 150 − 2 − 6 = 142. If the 12 px mark sits 2 px from the
        // bottom-right corner, covering x 186–197, this pixel is 6 px inside it.
        EXPECT_TRUE(Near(frame.pixel(200 - 2 - 6, 150 - 2 - 6), qRgb(0, 0, 255)))
            << "watermark, frame " << i;
    }

    // Only the emoticon strip gains the new item, and the viewer plays its four frames.
    CThumbStrip& strip = *window_->EmoticonStrip();
    ASSERT_EQ(strip.Count(), 1);
    EXPECT_EQ(strip.Selected(), 0);
    EXPECT_EQ(PhotoStrip().Count(), 0);
    EXPECT_EQ(Viewer().FrameCount(), 4);
    EXPECT_TRUE(Viewer().IsAnimating()) << "the emoticon plays in the viewer";
}

TEST_F(ShootingTest, AFolderThatCannotBeWrittenEndsTheSeriesWithOneMessageAndNoPhantomItem) {
    OpenWithScene();
    window_->SetShotMode(1);
    StartSeries();
    // The first photo is saved; then the folder goes and a file takes its name.
    ASSERT_TRUE(WaitFor([&] { return timer_->IsActive(); }, 15000));
    // A pending pause means the first shot has been fully handled and added to the strip.
    ASSERT_EQ(PhotoStrip().Count(), 1);
    // The photo folder is replaced by a plain file of the same name, so the next save cannot
    // create it.
    ASSERT_TRUE(QDir(photos_).removeRecursively());
    QFile blocker(root_.path() + QStringLiteral("/photos"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(RunSeries());

    // Only one message is shown for the failed series, and it names the folder with native
    // separators.
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    EXPECT_TRUE(fake_.dialogs->messageBoxes[0].text.contains(QDir::toNativeSeparators(photos_)));
    EXPECT_EQ(PhotoStrip().Count(), 1) << "nothing added for the shot that was not saved";
    EXPECT_EQ(window_->ShootBar()->GetState(), ShootBarState::Idle);
    EXPECT_TRUE(window_->CaptureWnd()->isVisible());
    EXPECT_FALSE(Viewer().isVisible());
    // No photo was written next to the blocking file in the root folder.
    EXPECT_EQ(Files(root_.path()).filter(QStringLiteral("zemra")), QStringList());

    // The window is usable again: with the folder back, the next photo is saved.
    ASSERT_TRUE(QFile::remove(root_.path() + QStringLiteral("/photos")));
    window_->SetShotMode(0);
    StartSeries();
    ASSERT_TRUE(RunSeries());
    EXPECT_EQ(Files(photos_), QStringList{QStringLiteral("zemra   0001.jpg")});
}

TEST_F(ShootingTest, AnEmptyShotOrAnUnpluggedCameraEndsTheSeriesCleanly) {
    OpenWithScene();
    window_->SetShotMode(1);
    StartSeries();
    ASSERT_TRUE(WaitFor([&] { return timer_->IsActive(); }, 15000));
    // A frame that could not be copied.
    PostMessage(window_.get(), std::make_unique<PhotoCapturedEvent>(nullptr));
    // A captured event with no frame ends the series. Only the first shot's file remains.
    ASSERT_TRUE(WaitFor([&] { return !window_->Shooting().IsRunning(); }));
    EXPECT_EQ(window_->ShootBar()->GetState(), ShootBarState::Idle);
    EXPECT_TRUE(window_->CaptureWnd()->isVisible());
    EXPECT_EQ(Files(photos_).size(), 1);

    // The camera goes between two shots: no crash, the no-camera panel, the photo kept whole.
    StartSeries();
    // The second series also waits until its first shot is done before the camera goes.
    ASSERT_TRUE(WaitFor([&] { return timer_->IsActive(); }, 15000));
    UnplugTestCamera(DefaultTestCameraId());
    ASSERT_TRUE(WaitFor([&] { return window_->NoCameraPanel()->isVisible(); }));
    // Firing the pause after the unplug must not take another shot or restart the series.
    timer_->Fire();
    EXPECT_FALSE(window_->Shooting().IsRunning());
    EXPECT_EQ(window_->ShootBar()->GetState(), ShootBarState::Idle);
    // One file from each series. The newest must still decode as a picture.
    EXPECT_EQ(Files(photos_).size(), 2);
    EXPECT_FALSE(QImage(photos_ + Files(photos_).last()).isNull());
}

}  // namespace
