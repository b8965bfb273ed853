// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "imaging/ThumbnailLoader.h"
#include "support/WaitFor.h"

namespace {

// The box every thumbnail must fit inside.
constexpr QSize kBox(80, 60);

class ThumbnailLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // The solid colour and RGB32 format give a picture of known size in any format. Reusing one
    // name overwrites the previous picture.
    QString Picture(const QString& name, QSize size, const char* format = "JPG") {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(qRgb(200, 40, 40));
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(picture.save(path, format));
        return path;
    }

    // The file starts with the JPEG start marker, so it looks like a JPEG by its first bytes but
    // cannot be decoded.
    QString Junk(const QString& name) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8 not really a JPEG");
        return path;
    }

    QTemporaryDir dir_;
};

// Traced cases: 1600×1200 at 1/20 gives 80×60; 640×240 is limited by width at 1/8, giving 80×30;
// 200×400 is limited by height at 60/400, giving 30×60; 40×30 already fits and is not enlarged;
// 5000×10 would be 80×0.16, yet the height stays at least 1.
TEST_F(ThumbnailLoaderTest, ThumbnailsFitTheBoxKeepTheirShapeAndAreNeverEnlarged) {
    struct Case {
        QSize picture;
        const char* format;
        QSize thumbnail;
    } cases[] = {
        {{1600, 1200}, "JPG", {80, 60}}, {{640, 240}, "JPG", {80, 30}},
        {{200, 400}, "PNG", {30, 60}},   {{40, 30}, "JPG", {40, 30}},
        {{5000, 10}, "PNG", {80, 1}},
    };
    for (const Case& c : cases) {
        const QImage thumbnail =
            LoadThumbnail(Picture(QStringLiteral("p"), c.picture, c.format), kBox);
        EXPECT_EQ(thumbnail.size(), c.thumbnail) << c.picture.width() << "x" << c.picture.height();
    }
    // Undecodable or missing files give a null image rather than a failure.
    EXPECT_TRUE(LoadThumbnail(Junk(QStringLiteral("junk.jpg")), kBox).isNull());
    EXPECT_TRUE(LoadThumbnail(dir_.filePath(QStringLiteral("missing.jpg")), kBox).isNull());
}

TEST_F(ThumbnailLoaderTest, DeliversEveryPictureInListOrderAndSkipsTheRest) {
    QStringList paths;
    // Indexes 3, 13, 23 and 33 are junk, so 36 of the 40 files should arrive. At 320×240 each is
    // scaled by exactly 1/4 to fill the box.
    for (int i = 0; i < 40; ++i) {
        paths << (i % 10 == 3 ? Junk(QStringLiteral("j%1.jpg").arg(i))
                              : Picture(QStringLiteral("p%1.jpg").arg(i), {320, 240}));
    }
    ThumbnailLoader loader(kBox);
    QStringList arrived;
    int batches = 0;
    int finished = 0;
    // Thumbnails may come in several batches. Appending in arrival order checks that the order
    // holds across batches, not only within one.
    QObject::connect(&loader, &ThumbnailLoader::thumbnailsReady,
                     [&](quint64, const QList<ThumbnailLoader::Thumbnail>& batch) {
                         ++batches;
                         for (const auto& t : batch) {
                             EXPECT_EQ(t.image.size(), kBox);
                             arrived << t.path;
                         }
                     });
    QObject::connect(&loader, &ThumbnailLoader::finished, [&](quint64) { ++finished; });
    // Start returns a nonzero job id at once and the loader reports running before any batch is
    // delivered.
    const quint64 job = loader.Start(paths);
    EXPECT_TRUE(loader.IsRunning());
    ASSERT_TRUE(WaitFor([&] { return finished > 0; }, 20000));
    EXPECT_FALSE(loader.IsRunning());
    QStringList expected = paths;
    // filePath joins with '/', so "/j" matches exactly the junk file names and none of the "p"
    // pictures.
    expected.removeIf([](const QString& p) { return p.contains(QStringLiteral("/j")); });
    EXPECT_EQ(arrived, expected);
    EXPECT_GE(batches, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_GT(job, 0u);
}

TEST_F(ThumbnailLoaderTest, ANewJobOrCancelEndsTheOldOneAndNothingOfItArrivesLater) {
    QStringList many;
    for (int i = 0; i < 60; ++i) {
        many << Picture(QStringLiteral("m%1.jpg").arg(i), {1024, 768});
    }
    const QStringList few = {Picture(QStringLiteral("f.png"), {100, 100}, "PNG")};

    auto loader = std::make_unique<ThumbnailLoader>(kBox);
    QList<quint64> jobsSeen;
    QStringList arrived;
    QObject::connect(loader.get(), &ThumbnailLoader::thumbnailsReady,
                     [&](quint64 job, const QList<ThumbnailLoader::Thumbnail>& batch) {
                         jobsSeen << job;
                         for (const auto& t : batch) {
                             arrived << t.path;
                         }
                     });
    const quint64 first = loader->Start(many);
    // Some of the first job may be on its way; it must not arrive after the second started.
    const quint64 second = loader->Start([few] { return few; });
    ASSERT_NE(first, second);
    ASSERT_TRUE(WaitFor([&] { return !loader->IsRunning(); }, 20000));
    EXPECT_EQ(arrived, few);
    // No batch carrying the first job's id is seen, even for thumbnails that job had already made.
    EXPECT_FALSE(jobsSeen.contains(first));

    // Cancelled mid-way and destroyed while a job runs: nothing arrives, nothing hangs.
    arrived.clear();
    loader->Start(many);
    // Cancel ends the job at once: IsRunning is false straight after it.
    loader->Cancel();
    EXPECT_FALSE(loader->IsRunning());
    // Waits 50 ms, giving any late batch of the cancelled job time to arrive.
    WaitFor([] { return false; }, 50);
    EXPECT_TRUE(arrived.isEmpty());
    loader->Start(many);
    // Destroys the loader while a job runs; the test only needs this to return without hanging or
    // crashing.
    loader.reset();
}

}  // namespace
