// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "MainWindowFixture.h"
#include "base/Folders.h"
#include "base/Settings.h"
#include "capture/CaptureWnd.h"
#include "platform/Dialogs.h"
#include "platform/MessageEvent.h"
#include "resources/TemplateMainWindow.h"
#include "skin/ImageWrapper.h"
#include "ui/controls/MouseDriver.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPictureView.h"
#include "ui/main/PictureCommands.h"
#include "ui/main/VorelDlg.h"
#include "ui/photos/ShootBar.h"
#include "ui/photos/StripLoader.h"
#include "ui/photos/ThumbStrip.h"

namespace {

using namespace MainWindowIds;

// Returns the whole file, or an empty array when it cannot be opened, so two unreadable paths
// compare equal as two empty arrays.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A JPEG of a flat colour.
void MakePhoto(const QString& path, QRgb colour, QSize size = {320, 240}) {
    // The picture is one uniform colour. JPEG is lossy, so saved pixels come back only near that
    // colour; later checks therefore use thresholds such as "> 240" rather than exact values.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    // ASSERT_TRUE inside a void helper returns only from the helper. A failed save does not stop
    // the calling test by itself.
    ASSERT_TRUE(picture.save(path, "JPG")) << path.toStdString();
}

// A GIF of `frames` 1 × 1 frames, 100 ms each, written byte by byte (Qt reads GIFs but does not
// write them).
void MakeGif(const QString& path, int frames = 2) {
    // These fixed opening bytes are written once. Only the number of frame blocks appended below
    // depends on frames, so the default of 2 gives an animation the viewer later reports as
    // FrameCount() 2.
    QByteArray gif = QByteArray::fromHex("474946383961010001008000 00ff000000ff00");
    // Each pass appends one frame as three blocks in a fixed order: the delay block first, so it
    // applies to the image that follows, then the image's place, then its pixel data.
    for (int i = 0; i < frames; ++i) {
        gif += QByteArray::fromHex("21f904000a000000");      // 10 hundredths
        gif += QByteArray::fromHex("2c000000000100010000");  // the frame's place
        gif += QByteArray::fromHex("02024401 00");           // one pixel
    }
    // The single ';' byte is the GIF trailer that ends the stream after the last frame.
    gif += ';';
    QFile file(path);
    // Like MakePhoto, a failed open returns only from this helper and leaves nothing written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gif);
}

// The main window over photo and emoticon folders prepared by the test.
class PicturesTest : public MainWindowTest {
  protected:
    // The folders are made and the settings point at them before any window opens, so the window
    // reads these paths when it starts. The trailing slash lets tests append a bare file name.
    void SetUp() override {
        MainWindowTest::SetUp();
        photos_ = root_.path() + QStringLiteral("/photos/");
        emoticons_ = root_.path() + QStringLiteral("/emoticons/");
        ASSERT_TRUE(QDir().mkpath(photos_));
        ASSERT_TRUE(QDir().mkpath(emoticons_));
        SetPhotoFolder(photos_);
        SetGifFolder(emoticons_);
    }

    // Waits first for camera frames, then for the photo strip's loader. The emoticon strip is not
    // waited for because it is only read once its tab is chosen.
    void OpenAndLoad() {
        window_ = Open();
        ASSERT_TRUE(WaitForFrames(*window_));
        ASSERT_TRUE(WaitLoaded(*window_->PhotoStrip()));
    }

    // Polls the loader that window_->Pictures() keeps for this strip, for up to 15 s. window_ must
    // already be open.
    bool WaitLoaded(CThumbStrip& strip) {
        return WaitFor([&] { return !window_->Pictures().LoaderOf(strip).IsLoading(); }, 15000);
    }

    // Only file names are kept, in strip order, so expectations do not depend on the temporary
    // root path.
    QStringList Names(const CThumbStrip& strip) const {
        QStringList names;
        for (int i = 0; i < strip.Count(); ++i) {
            names << QFileInfo(strip.PathAt(i)).fileName();
        }
        return names;
    }

    // The point is computed as x = 30 + 98 * cell + 20, y = 20. For example, cell 0 gives (50, 20)
    // and cell 1 gives (148, 20).
    void ClickItem(CThumbStrip& strip, int cell) {
        mouse::Click(&strip, QPoint(30 + 98 * cell + 20, 20));
    }

    // The picture view is looked up by kPictureView and dereferenced without a null check.
    SkinPictureView& Viewer() { return *window_->control<SkinPictureView>(kPictureView); }

    QString photos_;
    QString emoticons_;
    std::unique_ptr<CVorelDlg> window_;
};

TEST_F(PicturesTest, StripsListTheirPictureNamesInNameOrderEachReadOnce) {
    // The names mix zero-padded numbers with spaces, an unpadded name and a name without the
    // prefix. Together they test both filtering and ordering.
    for (const char* name : {"zemra   0010.jpg", "zemra   0002.jpg", "zemra12.jpg", "photo.jpg"}) {
        MakePhoto(photos_ + QString::fromUtf8(name), qRgb(0, 128, 0));
    }
    // A file with a picture's name but text content, used to check that unreadable entries are
    // dropped from the strip.
    QFile broken(photos_ + QStringLiteral("zemra   0003.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    MakeGif(emoticons_ + QStringLiteral("zemra   0001.gif"));

    OpenAndLoad();
    CThumbStrip& photos = *window_->PhotoStrip();
    // "photo.jpg" and the unreadable "0003" are absent. The rest sort by character: in "zemra
    // 0002" a space follows "zemra", and the space is below '1', so both padded names come before
    // "zemra12.jpg".
    EXPECT_EQ(Names(photos), QStringList({"zemra   0002.jpg", "zemra   0010.jpg", "zemra12.jpg"}));
    // A finished load selects nothing, so the live picture stays on screen.
    EXPECT_EQ(photos.Selected(), -1);
    EXPECT_TRUE(window_->CaptureWnd()->isVisible());
    // Thumbnails are made at the strip's size.
    EXPECT_EQ(photos.Model().ThumbnailAt(0).size(), QSize(80, 60));

    // The emoticon folder is read when its tab is first chosen; the photo folder is not read
    // again when its tab comes back.
    CThumbStrip& emoticons = *window_->EmoticonStrip();
    // The GIF already exists, yet the count is 0 because the emoticon folder has not been read.
    EXPECT_EQ(emoticons.Count(), 0);
    QTest::mouseClick(window_->control<SkinButton>(kEmoticonTab), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return emoticons.Count() == 1; }));
    // This photo is added while the emoticon tab is shown. The count staying at 3 afterwards shows
    // the photo folder was not read a second time.
    MakePhoto(photos_ + QStringLiteral("zemra   0001.jpg"), qRgb(0, 0, 0));
    QTest::mouseClick(window_->control<SkinButton>(kPhotoTab), Qt::LeftButton);
    // If no reload was started, this wait returns at once. The count below is what shows that none
    // ran.
    ASSERT_TRUE(WaitLoaded(photos));
    EXPECT_EQ(photos.Count(), 3);

    // A changed folder setting clears the strip and reads the new folder.
    const QString other = root_.path() + QStringLiteral("/other/");
    ASSERT_TRUE(QDir().mkpath(other));
    MakePhoto(other + QStringLiteral("zemra   0007.jpg"), qRgb(0, 0, 0));
    // This changes only the setting; the posted WM_RELOAD_PHOTOS is what makes the window clear
    // the strip and read the new folder.
    SetPhotoFolder(other);
    PostMessage(window_.get(), WM_RELOAD_PHOTOS);
    // The reload runs in the background, so the count is polled rather than read at once.
    ASSERT_TRUE(WaitFor([&] { return photos.Count() == 1; }));
    EXPECT_EQ(Names(photos), QStringList{"zemra   0007.jpg"});
}

TEST_F(PicturesTest, ChoosingStepingAndDeletingIntoTheTrash) {
    MakePhoto(photos_ + QStringLiteral("zemra   0001.jpg"), qRgb(255, 0, 0));
    MakePhoto(photos_ + QStringLiteral("zemra   0002.jpg"), qRgb(0, 0, 255));
    OpenAndLoad();
    CThumbStrip& strip = *window_->PhotoStrip();
    ASSERT_EQ(strip.Count(), 2);

    // Clicking cell 0 selects the red photo. The viewer replaces the live picture and the shoot
    // bar enters Viewing.
    ClickItem(strip, 0);
    ASSERT_TRUE(Viewer().isVisible());
    EXPECT_FALSE(window_->CaptureWnd()->isVisible());
    EXPECT_EQ(window_->ShootBar()->GetState(), ShootBarState::Viewing);
    // The check is "> 240" rather than 255 because the JPEG only approximates the fill colour.
    EXPECT_GT(qRed(Viewer().Picture()->image().pixel(5, 5)), 240);

    // Right and Left walk the strip as its end buttons do.
    QTest::keyClick(window_.get(), Qt::Key_Right);
    // Right moves the selection to item 1, the blue photo, and the viewer follows it.
    EXPECT_EQ(strip.Selected(), 1);
    EXPECT_GT(qBlue(Viewer().Picture()->image().pixel(5, 5)), 240);
    QTest::keyClick(window_.get(), Qt::Key_Left);
    EXPECT_EQ(strip.Selected(), 0);

    // Delete asks with the file's name; No keeps everything.
    fake_.dialogs->messageAnswers = {IDNO};
    // The queued answer IDNO is returned to the confirmation. The box's text, caption and flags
    // are recorded for the checks below.
    QTest::keyClick(window_.get(), Qt::Key_Delete);
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    // The text ends with the file name exactly, three spaces included.
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].text, QStringLiteral("确定要删除 zemra   0001.jpg"));
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].caption, QStringLiteral("温馨提示"));
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].flags, unsigned(MB_YESNO | MB_ICONINFORMATION));
    EXPECT_EQ(strip.Count(), 2);
    EXPECT_TRUE(QFile::exists(photos_ + QStringLiteral("zemra   0001.jpg")));

    // Yes moves the file to the desktop's trash; the next item is shown.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/Trash/files/");
    // Each Delete press consumes one queued answer, so a fresh IDYES is queued before each press.
    fake_.dialogs->messageAnswers = {IDYES};
    QTest::keyClick(window_.get(), Qt::Key_Delete);
    // The strip shrinks at once. Selection stays at 0, which now holds the former second item,
    // "0002".
    EXPECT_EQ(strip.Count(), 1);
    EXPECT_FALSE(QFile::exists(photos_ + QStringLiteral("zemra   0001.jpg")));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("zemra   0001.jpg")));
    EXPECT_EQ(strip.Selected(), 0);
    EXPECT_TRUE(Viewer().isVisible());

    // Deleting the only picture brings the live picture back.
    fake_.dialogs->messageAnswers = {IDYES};
    // Deleting the last item leaves nothing to show. Selection becomes -1, the viewer hides, the
    // live picture returns and the bar goes back to Idle.
    QTest::keyClick(window_.get(), Qt::Key_Delete);
    EXPECT_EQ(strip.Count(), 0);
    EXPECT_EQ(strip.Selected(), -1);
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("zemra   0002.jpg")));
    EXPECT_FALSE(Viewer().isVisible());
    EXPECT_TRUE(window_->CaptureWnd()->isVisible());
    EXPECT_EQ(window_->ShootBar()->GetState(), ShootBarState::Idle);
}

TEST_F(PicturesTest, SaveAsEncodesAPhotoAndCopiesAnEmoticonUnchanged) {
    MakePhoto(photos_ + QStringLiteral("zemra   0001.jpg"), qRgb(255, 255, 0));
    MakeGif(emoticons_ + QStringLiteral("zemra   0001.gif"));
    OpenAndLoad();
    ClickItem(*window_->PhotoStrip(), 0);
    const QString bmp = root_.path() + QStringLiteral("/copy.bmp");
    // A still photo is re-encoded into the requested type. The reader detects BMP from the
    // content, and the size is MakePhoto's default of 320 × 240.
    window_->SavePictureAs(bmp, QStringLiteral("image/bmp"));
    EXPECT_EQ(QImageReader(bmp).format(), QByteArray("bmp"));
    EXPECT_EQ(QImage(bmp).size(), QSize(320, 240));

    QTest::mouseClick(window_->control<SkinButton>(kEmoticonTab), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return window_->EmoticonStrip()->Count() == 1; }));
    ClickItem(*window_->EmoticonStrip(), 0);
    // The emoticon must be recognised as a two-frame animation before the copy rule below applies.
    ASSERT_EQ(Viewer().FrameCount(), 2);
    // An animation is copied as it is, whatever the name says.
    const QString gifCopy = root_.path() + QStringLiteral("/copy.bmp");
    // gifCopy reuses the path of the BMP written above, which is overwritten. Despite the ".bmp"
    // name and the image/bmp type, the bytes must equal the source GIF.
    window_->SavePictureAs(gifCopy, QStringLiteral("image/bmp"));
    EXPECT_EQ(Read(gifCopy), Read(emoticons_ + QStringLiteral("zemra   0001.gif")));
    // Successful saves show no message box.
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());

    // Copy for chat: the file in the chat formats and the confirmation.
    window_->CopyToQQ();
    // Copying for chat shows one confirmation and puts at least one format on the clipboard.
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].text,
              QStringLiteral("图片复制成功，直接在QQ聊天窗口粘贴(Ctrl+V)即可"));
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].caption, QStringLiteral("提示"));
    EXPECT_FALSE(fake_.clipboard->formats.isEmpty());

    // A folder that cannot be written: a message, no file.
    const QString blocked = root_.path() + QStringLiteral("/copy.bmp/inside.gif");
    // "copy.bmp" is now a file, so no file can be created beneath it. The failure adds a second
    // message box, taking the count from 1 to 2.
    window_->SavePictureAs(blocked, QStringLiteral("image/gif"));
    EXPECT_EQ(fake_.dialogs->messageBoxes.size(), 2);
}

TEST_F(PicturesTest, OpenInEditorStartsTheEditorOrAsks) {
    MakePhoto(photos_ + QStringLiteral("zemra   0001.jpg"), qRgb(255, 255, 0));
    OpenAndLoad();
    ClickItem(*window_->PhotoStrip(), 0);

    // No editor and no download address configured: the user is told, nothing is opened.
    window_->OpenInEditor();
    // With nothing found and no download address set, one message is shown and the shell neither
    // opens nor starts anything.
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 1);
    EXPECT_TRUE(fake_.shell->opened.isEmpty());
    EXPECT_TRUE(fake_.shell->started.isEmpty());

    // An editor on the search path gets the picture.
    const QString bin = root_.path() + QStringLiteral("/bin");
    // An executable script named "zemra" is made in bin, and bin is put first on PATH so the
    // editor lookup finds it.
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile editor(bin + QStringLiteral("/zemra"));
    ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
    editor.write("#!/bin/sh\n");
    editor.close();
    editor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    setenv("PATH", (bin.toLocal8Bit() + ':' + path).constData(), 1);
    // The caches are cleared after PATH changes and before the call that must see the new search
    // path.
    ResetFolderCaches();
    window_->OpenInEditor();
    // PATH is restored before any assertion. A failing ASSERT would return early and could
    // otherwise leave the changed PATH for later tests.
    setenv("PATH", path.constData(), 1);
    ASSERT_EQ(fake_.shell->started.size(), 1);
    // The started command is the editor's full path followed by the selected picture's full path
    // as its only argument.
    EXPECT_EQ(fake_.shell->started[0], QStringList({bin + QStringLiteral("/zemra"),
                                                    photos_ + QStringLiteral("zemra   0001.jpg")}));
}

TEST_F(PicturesTest, WithoutADesktopDataFolderDeletingRemovesTheFileAndLeavesNothingElsewhere) {
    MakePhoto(photos_ + QStringLiteral("zemra   0001.jpg"), qRgb(255, 0, 0));
    // The data folder cannot be made: a file stands where its parent should be.
    QFile blocker(root_.path() + QStringLiteral("/blocker"));
    // XDG_DATA_HOME is pointed below this plain file, so the data folder, and the trash inside it,
    // cannot be created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", (root_.path() + QStringLiteral("/blocker/share")).toLocal8Bit(), 1);
    // A fresh empty directory becomes the current directory. Anything moved by a relative path
    // during the delete would land there and be caught by the last check.
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());

    OpenAndLoad();
    ClickItem(*window_->PhotoStrip(), 0);
    fake_.dialogs->messageAnswers = {IDYES};
    QTest::keyClick(window_.get(), Qt::Key_Delete);

    // The directory and environment are restored before the expectations. qgetenv returns a null
    // array when the variable was unset, so it is unset again rather than set to an empty value.
    QDir::setCurrent(before);
    if (dataHome.isNull()) {
        unsetenv("XDG_DATA_HOME");
    } else {
        setenv("XDG_DATA_HOME", dataHome.constData(), 1);
    }
    EXPECT_EQ(window_->PhotoStrip()->Count(), 0);
    EXPECT_FALSE(QFile::exists(photos_ + QStringLiteral("zemra   0001.jpg")));
    // The file is gone from the photo folder, and the empty current directory shows nothing was
    // moved there instead.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << "nothing was moved into the current folder";
}

}  // namespace
