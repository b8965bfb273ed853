// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "imaging/SceneError.h"
#include "imaging/SceneFile.h"
#include "support/SceneGifs.h"
#include "support/WaitFor.h"

namespace {

using namespace SceneGifs;

// Each test gets its own temporary directory, `dir`, which `Write` and `WriteImage` fill and which
// is removed together with the fixture.
class SceneFiles : public ::testing::Test {
  protected:
    // Failed opens or short writes only mark the test as failed, so the path is returned anyway.
    // The QFile closes when it goes out of scope, so the bytes are on disk before the caller opens
    // the path.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    // QImage::save picks the file format from the name's suffix, so "tall.png" is written as a
    // PNG.
    QString WriteImage(const QString& name, QSize size, QRgb colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The frame after `frame`, once the decoder has it ready.
    static bool Next(PlayableScene& scene, SceneFrame& frame) {
        // WaitFor keeps calling TakeNext until it fills `frame` with the decoded frame; its result
        // says whether that happened.
        return WaitFor([&] { return scene.next->TakeNext(frame); });
    }
    // An opaque red 8×8 picture, used as the only frame of a GIF whose declared canvas is far
    // larger.
    static QImage Solid(QSize size) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(0xFFFF0000);
        return image;
    }
    QTemporaryDir dir;
};

TEST_F(SceneFiles, WhatCannotBePlayedIsRefusedWithItsReason) {
    const QByteArray gif = SolidFrames(QSize(8, 8), {0xFFFF0000, 0xFF00FF00}, 10);
    // The file starts as a valid GIF, so the only thing that can get it refused is its size.
    QFile tooBig(Write("big.gif", gif));
    ASSERT_TRUE(tooBig.resize(kMaxSceneFileBytes + 1));  // sparse: takes no room on the disk
    const QString fifo = dir.filePath("pipe.gif");
    // Opening a named pipe for reading blocks until some writer opens it. Nothing ever writes
    // here, so the case only passes if the file is refused without being opened for reading.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.gif"));

    struct Case {
        const char* what;
        QString path;
        // `open` is what OpenSceneFile must report and `probe` what ProbeSceneFile must report.
        // For the header-only and too-large cases the probe reports None while opening fails.
        SceneError open;
        SceneError probe;  // the quick look cannot see everything
    };
    // The frameless GIF keeps the first 13 bytes (signature and screen descriptor) plus 256
    // three-byte colour-table entries, and cuts off just before the first frame.
    const Case cases[] = {
        {"missing", dir.filePath("gone.gif"), SceneError::Unreadable, SceneError::Unreadable},
        {"a folder", dir.filePath("folder.gif"), SceneError::Unreadable, SceneError::Unreadable},
        {"a pipe (never waited on)", fifo, SceneError::Unreadable, SceneError::Unreadable},
        {"text", Write("notes.png", "not a picture"), SceneError::NotAPicture,
         SceneError::NotAPicture},
        {"broken signature", Write("broken.png", "\x89PNG garbage"), SceneError::NotAPicture,
         SceneError::NotAPicture},
        {"header without frames", Write("empty.gif", gif.left(13 + 3 * 256)),
         SceneError::NotAPicture, SceneError::None},
        {"wide canvas", Write("wide.gif", SolidFrames(QSize(5000, 16), {0xFFFF0000}, 10)),
         SceneError::TooLarge, SceneError::None},
        {"tall picture", WriteImage("tall.png", QSize(1, kMaxSceneSide + 1), 0xFFFF0000),
         SceneError::TooLarge, SceneError::None},
        // Refused from its header, before a canvas of that size is made (it would not fit).
        {"huge declared canvas",
         Write("huge.gif",
               SceneGifs::Write(QSize(60000, 60000), {{Solid(QSize(8, 8)), QPoint(0, 0)}})),
         SceneError::TooLarge, SceneError::None},
        {"over 64 MB", tooBig.fileName(), SceneError::FileTooBig, SceneError::FileTooBig},
        {"at the size limit",
         Write("limit.gif", SolidFrames(QSize(kMaxSceneSide, 2), {0xFFFF0000}, 10)),
         SceneError::None, SceneError::None},
    };
    // A scene must come back exactly when the open error is None, and never alongside an error.
    for (const Case& c : cases) {
        const SceneLoadResult result = OpenSceneFile(c.path);
        EXPECT_EQ(result.error, c.open) << c.what;
        EXPECT_EQ(result.scene != nullptr, c.open == SceneError::None) << c.what;
        EXPECT_EQ(ProbeSceneFile(c.path), c.probe) << c.what;
    }
}

// Only the file's base name appears in the message, not its directory: the full temporary path
// gives "雪.gif", and "a/wide.gif" gives "wide.gif".
TEST_F(SceneFiles, TheMessageNamesTheFileAndTheReason) {
    EXPECT_EQ(SceneErrorText(dir.filePath("雪.gif"), SceneError::NotAPicture),
              QStringLiteral("场景“雪.gif”无法使用：文件已损坏或不是图片。"));
    EXPECT_EQ(SceneErrorText("a/wide.gif", SceneError::TooLarge),
              QStringLiteral("场景“wide.gif”无法使用：画面太大（最大 4096 × 4096 像素）。"));
    // The FileTooBig text names the 64 MB limit, and None gives no text at all.
    EXPECT_TRUE(SceneErrorText("x.gif", SceneError::FileTooBig).contains(QStringLiteral("64 MB")));
    EXPECT_TRUE(SceneErrorText("x.gif", SceneError::None).isEmpty());
}

TEST_F(SceneFiles, AStillPictureIsOneFrameInTheDrawingFormat) {
    // A half-transparent PNG and a one-frame GIF must both load as a single ARGB32 frame.
    for (const QString& path : {WriteImage("still.png", QSize(64, 48), 0x80FF0000),
                                Write("still.gif", SolidFrames(QSize(64, 48), {0xFF00FF00}, 10))}) {
        const SceneLoadResult result = OpenSceneFile(path);
        ASSERT_EQ(result.error, SceneError::None) << qPrintable(path);
        // A null `next` means there is no decoder behind the scene, so nothing further is ever
        // taken from it.
        EXPECT_EQ(result.scene->next, nullptr);
        EXPECT_EQ(result.scene->first.image.format(), QImage::Format_ARGB32);
        EXPECT_EQ(result.scene->first.image.size(), QSize(64, 48));
        EXPECT_EQ(result.firstFrame.size(), QSize(64, 48));
    }
}

// Each frame as composed by the file's rules (the light drawn over the first frame, the spot it
// left restored), frames handed out never changing afterwards, and the loop closing.
TEST_F(SceneFiles, AnAnimationIsDecodedAsItPlaysAndLoops) {
    const QSize canvas(160, 120);
    const int frames = 40;
    // The last argument, 3, is the delay of every frame in hundredths of a second; it comes back
    // below as `delayCs`.
    const SceneLoadResult result =
        OpenSceneFile(Write("light.gif", RunningLight(canvas, frames, 3)));
    ASSERT_EQ(result.error, SceneError::None);
    PlayableScene& scene = *result.scene;
    ASSERT_NE(scene.next, nullptr);
    EXPECT_EQ(scene.first.delayCs, 3);
    // The band runs through the corner while the middle of the canvas stays fully transparent.
    EXPECT_EQ(scene.first.image.pixel(0, 0), kBandColour);
    EXPECT_EQ(qAlpha(scene.first.image.pixel(80, 60)), 0);
    // Frame 0 already shows the band where frame 1's light will appear, so frame 1 must draw its
    // light over that band.
    const QPoint firstLight = RunningLightAt(canvas, frames, 1).center();
    EXPECT_EQ(scene.first.image.pixel(firstLight), kBandColour);

    // `frame` is overwritten in place by each call to Next.
    SceneFrame frame = scene.first;
    std::vector<QImage> kept;
    std::vector<QImage> keptCopies;
    for (int k = 1; k < frames; ++k) {
        ASSERT_TRUE(Next(scene, frame)) << k;
        EXPECT_EQ(frame.delayCs, 3);
        const QRect light = RunningLightAt(canvas, frames, k);
        EXPECT_EQ(frame.image.pixel(light.center()), kLightColour) << k;
        // The spot lit five frames earlier must show the band again once the light has moved off
        // it. The check needs k > 5 so that the earlier index is at least 1.
        const QRect before = RunningLightAt(canvas, frames, k - 5);
        if (k > 5 && !before.intersects(light)) {
            EXPECT_EQ(frame.image.pixel(before.center()), kBandColour) << k;
        }
        // Frames 1 to 3 are kept twice: once as handed out and once as a deep copy. If the decoder
        // later wrote into a buffer it had already handed out, the kept image would no longer
        // match its copy.
        if (k <= 3) {
            kept.push_back(frame.image);
            keptCopies.push_back(frame.image.copy());
        }
    }
    // The first frame again, then the second as it was.
    ASSERT_TRUE(Next(scene, frame));
    // After the 39 frames, Next wraps to frame 0, whose first-light spot shows the band, and then
    // gives frame 1, which must equal its copy.
    EXPECT_EQ(frame.image.pixel(firstLight), kBandColour);
    ASSERT_TRUE(Next(scene, frame));
    EXPECT_EQ(frame.image, keptCopies[0]);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], keptCopies[i])
            << "frame " << i + 1 << " changed after it was handed out";
    }
}

TEST_F(SceneFiles, AFileBrokenInItsMiddleLoopsOverTheFramesBeforeTheFault) {
    const QRgb colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    QByteArray bytes = SolidFrames(QSize(32, 24), {colours[0], colours[1], colours[2]}, 5);
    // Dropping the last byte of `two`, the GIF trailer, leaves its first two frames. The 13 bytes
    // taken from the three-frame file at that same offset begin the third frame and stop partway
    // through its description.
    const QByteArray two = SolidFrames(QSize(32, 24), {colours[0], colours[1]}, 5);
    // The first two frames, then a third whose description breaks off.
    bytes = two.left(two.size() - 1) + bytes.mid(two.size() - 1, 13);
    const SceneLoadResult result = OpenSceneFile(Write("cut.gif", bytes));
    // The damage lies after the first frame, so opening still succeeds and playback continues.
    ASSERT_EQ(result.error, SceneError::None);
    ASSERT_NE(result.scene->next, nullptr);
    SceneFrame frame = result.scene->first;
    std::vector<QRgb> shown{frame.image.pixel(0, 0)};
    // Five more frames alternate red and green, which shows the loop wraps after the second frame
    // instead of stopping at the fault.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Next(*result.scene, frame));
        shown.push_back(frame.image.pixel(0, 0));
    }
    EXPECT_EQ(shown, (std::vector<QRgb>{colours[0], colours[1], colours[0], colours[1], colours[0],
                                        colours[1]}));
}

}  // namespace
