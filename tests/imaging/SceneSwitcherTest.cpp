// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>

#include "imaging/FrameGrabberCB.h"
#include "imaging/SceneSwitcher.h"
#include "support/SceneGifs.h"
#include "support/WaitFor.h"

namespace {

// Holds the loading of chosen files until the test lets them through.
class Gate {
  public:
    // Any later Pass for this path blocks until it is released.
    void Hold(const QString& path) {
        std::lock_guard<std::mutex> hold(lock_);
        held_.insert(path);
    }
    // The lock is dropped before notifying, so a woken worker can take it straight away and
    // recheck its path.
    void Release(const QString& path) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            held_.erase(path);
        }
        changed_.notify_all();
    }
    // Used by TearDown so that no worker is left blocked in Pass after a test ends.
    void ReleaseAll() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            held_.clear();
        }
        changed_.notify_all();
    }
    // True only while a worker is blocked on a held path. A Pass for a path that is not held finds
    // its predicate already true, never releases the lock, and removes its entry before anyone
    // else can see it.
    bool Waiting(const QString& path) {
        std::lock_guard<std::mutex> hold(lock_);
        return waiting_.count(path) != 0;
    }
    // Worker thread.
    void Pass(const QString& path) {
        std::unique_lock<std::mutex> hold(lock_);
        waiting_.insert(path);
        // The predicate is rechecked on every wake-up, so releasing some other path does not let
        // this one through.
        changed_.wait(hold, [&] { return held_.count(path) == 0; });
        waiting_.erase(path);
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    // `held_` lists the paths that must wait, and `waiting_` the paths a worker is currently
    // blocked on; both are guarded by `lock_`.
    std::set<QString> held_;
    std::set<QString> waiting_;
};

class SceneSwitching : public ::testing::Test {
  protected:
    // Releasing everything lets a loader that is stuck in Pass finish its open before the switcher
    // and grabber are destroyed.
    void TearDown() override { gate_->ReleaseAll(); }

    QString Still(const QString& name, QRgb colour) {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QString File(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Runs a 1×1 buffer, starting as opaque black, through the grabber and returns what is left in
    // it. The shown scene's colour appears, and black stays when nothing is shown.
    uint32_t RunFrame() {
        uint32_t pixel = 0xFF000000;
        grabber_.BufferCB(0, reinterpret_cast<uchar*>(&pixel), 1, 1, 4);
        return pixel;
    }
    // True once the switcher reports that it is no longer loading, within whatever limit WaitFor
    // applies.
    bool Settle() {
        return WaitFor([&] { return !switcher_.IsLoading(); });
    }
    // Counts the outcomes one choice reports.
    struct Outcomes {
        // The callback captures `this`, so each Outcomes object stays on the stack until its
        // choice can no longer report.
        SceneSwitcher::Done Record() {
            return [this](const SceneSwitcher::Outcome& outcome) {
                ++count;
                last = outcome;
            };
        }
        int count = 0;
        SceneSwitcher::Outcome last;
    };

    QTemporaryDir dir_;
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    CFrameGrabberCB grabber_;
    // Every load first passes the gate and then opens the file. The lambda holds its own
    // shared_ptr, so the gate outlives any loader still running.
    SceneSwitcher switcher_{grabber_, [gate = gate_](const QString& path) {
                                gate->Pass(path);
                                return OpenSceneFile(path);
                            }};
};

TEST_F(SceneSwitching, TheSceneOnScreenStaysUntilTheNewOneIsReady) {
    const QString red = Still("red.png", 0xFFFF0000);
    // A null callback is accepted when no outcome is wanted.
    switcher_.Choose(red, nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(RunFrame(), 0xFFFF0000u);

    const QString animated =
        File("anim.gif", SceneGifs::SolidFrames(QSize(8, 8), {0xFF00FF00, 0xFF0000FF}, 10));
    gate_->Hold(animated);
    Outcomes outcomes;
    switcher_.Choose(animated, outcomes.Record());
    // The worker is now blocked on the held file, so the new scene cannot be ready yet.
    ASSERT_TRUE(WaitFor([&] { return gate_->Waiting(animated); }));
    EXPECT_TRUE(switcher_.IsLoading());
    // Even with events being processed, the red scene keeps being drawn while the new one loads.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        EXPECT_EQ(RunFrame(), 0xFFFF0000u);
    }
    EXPECT_EQ(outcomes.count, 0);

    gate_->Release(animated);
    ASSERT_TRUE(Settle());
    // The switch happens only after the load completes, and it shows the animation's first frame,
    // which is green.
    EXPECT_EQ(RunFrame(), 0xFF00FF00u);
    EXPECT_EQ(outcomes.count, 1);
    EXPECT_EQ(outcomes.last.error, SceneError::None);
    EXPECT_EQ(outcomes.last.path, animated);
    EXPECT_EQ(outcomes.last.firstFrame.pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(switcher_.ShownPath(), animated);
}

TEST_F(SceneSwitching, TheLatestChoiceWinsAndClearingDropsASceneStillLoading) {
    const QString first = Still("first.png", 0xFFFF0000);
    const QString second = Still("second.png", 0xFF00FF00);
    Outcomes firstOutcomes;
    Outcomes secondOutcomes;
    gate_->Hold(first);
    switcher_.Choose(first, firstOutcomes.Record());
    ASSERT_TRUE(WaitFor([&] { return gate_->Waiting(first); }));
    // The second choice is made while the first is still blocked; once the first is released, its
    // result must be dropped without reporting.
    switcher_.Choose(second, secondOutcomes.Record());
    gate_->Release(first);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RunFrame(), 0xFF00FF00u);
    EXPECT_EQ(firstOutcomes.count, 0);
    EXPECT_EQ(secondOutcomes.count, 1);

    const QString third = Still("third.png", 0xFF0000FF);
    const QString fourth = Still("fourth.png", 0xFFFFFF00);
    Outcomes thirdOutcomes;
    gate_->Hold(third);
    switcher_.Choose(third, thirdOutcomes.Record());
    ASSERT_TRUE(WaitFor([&] { return gate_->Waiting(third); }));
    // Clear stops the pending load at once: the pixel stays black and no path is shown.
    switcher_.Clear();
    EXPECT_FALSE(switcher_.IsLoading());
    EXPECT_EQ(RunFrame(), 0xFF000000u);
    EXPECT_TRUE(switcher_.ShownPath().isEmpty());
    // The worker takes one file after the other: once it waits on the fourth, the third's
    // result has been sent back.
    gate_->Hold(fourth);
    gate_->Release(third);
    switcher_.Choose(fourth, nullptr);
    ASSERT_TRUE(WaitFor([&] { return gate_->Waiting(fourth); }));
    // Delivers any result the worker has posted, including the third's, so the checks below see
    // that the result was dropped.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(RunFrame(), 0xFF000000u);
    EXPECT_EQ(thirdOutcomes.count, 0);
    gate_->Release(fourth);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RunFrame(), 0xFFFFFF00u);
}

TEST_F(SceneSwitching, ARefusedSceneLeavesTheSceneOnScreen) {
    const QString red = Still("red.png", 0xFFFF0000);
    switcher_.Choose(red, nullptr);
    ASSERT_TRUE(Settle());
    struct Case {
        QString path;
        SceneError error;
    };
    // Three different refusals: a damaged GIF, a canvas that is too wide, and a missing file.
    const Case cases[] = {
        {File("broken.gif", "GIF89a broken"), SceneError::NotAPicture},
        {File("wide.gif", SceneGifs::SolidFrames(QSize(5000, 8), {0xFF00FF00}, 10)),
         SceneError::TooLarge},
        {dir_.filePath("gone.png"), SceneError::Unreadable},
    };
    for (const Case& c : cases) {
        Outcomes outcomes;
        switcher_.Choose(c.path, outcomes.Record());
        // Each refusal reports exactly once, with its path and reason, while red stays on screen
        // and stays the shown path.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(outcomes.count, 1);
        EXPECT_EQ(outcomes.last.error, c.error) << qPrintable(c.path);
        EXPECT_EQ(outcomes.last.path, c.path);
        EXPECT_EQ(RunFrame(), 0xFFFF0000u) << qPrintable(c.path);
        EXPECT_EQ(switcher_.ShownPath(), red);
    }
}

}  // namespace
