// SPDX-License-Identifier: GPL-3.0-or-later
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/MessageEvent.h"
#include "resources/TemplateThumbStrip.h"
#include "skin/SkinManager.h"
#include "support/WaitFor.h"
#include "ui/controls/MouseDriver.h"
#include "ui/photos/PictureNames.h"
#include "ui/photos/StripLoader.h"
#include "ui/photos/ThumbStrip.h"

namespace {

using namespace ThumbStripIds;

// The strip's parent: records what the strip tells it and answers deletions as scripted.
class Owner : public QWidget {
  public:
    bool event(QEvent* e) override {
        const int type = e->type();
        if (type == WM_SHOW_SELECTED || type == WM_DELETE_SELECTED) {
            auto* message = static_cast<MessageEvent*>(e);
            sent.emplace_back(message->message(), int(message->wParam()));
            if (type == WM_DELETE_SELECTED) {
                message->setResult(keepOnDelete ? 1 : 0);
            }
            return true;
        }
        return QWidget::event(e);
    }
    std::vector<std::pair<int, int>> sent;
    bool keepOnDelete = false;
};

using Sent = std::vector<std::pair<int, int>>;

// A strip of the given width on the program's skin (PageCount = (width − 53) / 98), with
// count items whose thumbnails are a flat colour.
class ThumbStripTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const char* bin = std::getenv("ZEMRA_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        ASSERT_TRUE(SkinManager::Instance().Load(QString::fromLocal8Bit(bin) +
                                                 u"/Data/Skin/default.src"_qs));
    }

    void Make(int count, int width) {
        owner_.resize(width, 81);
        strip_ = std::make_unique<CThumbStrip>(&owner_);
        strip_->setGeometry(0, 0, width, 81);
        owner_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner_));
        for (int i = 0; i < count; ++i) {
            QImage thumbnail(80, 60, QImage::Format_RGB32);
            thumbnail.fill(qRgb(20, 120, 200));
            strip_->Add(thumbnail, QStringLiteral("/pictures/p%1.jpg").arg(i));
        }
    }

    // A point inside cell k (counted from the first drawn item), away from the delete spot.
    static QPoint Cell(int k) { return {30 + 98 * k + 20, 20}; }
    static QPoint DeleteSpot(int k) { return {98 * k + 100, 52}; }

    void ClickButton(int id) {
        QWidget* button = strip_->control(id);
        mouse::Click(button, button->rect().center());
    }

    Owner owner_;
    std::unique_ptr<CThumbStrip> strip_;
};

TEST_F(ThumbStripTest, TenItemsInFourPlacesScrollFromZeroToSix) {
    Make(10, 445);
    ASSERT_EQ(strip_->Model().PageCount(), 4);
    QScrollBar* bar = strip_->ScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 6) << "range 0–9 with page 4";
    EXPECT_EQ(bar->pageStep(), 4);

    bar->setValue(bar->maximum());
    EXPECT_EQ(strip_->Model().FirstVisible(), 6);
    // The first drawn cell now holds item 6.
    mouse::Click(strip_.get(), Cell(0));
    EXPECT_EQ(strip_->Selected(), 6);
    EXPECT_EQ(owner_.sent, (Sent{{WM_SHOW_SELECTED, 6}}));

    // The end buttons walk to the ends and stop there, scrolling the selection into view.
    owner_.sent.clear();
    for (int i = 0; i < 9; ++i) {
        ClickButton(kPrevious);
    }
    EXPECT_EQ(strip_->Selected(), 0);
    EXPECT_EQ(strip_->Model().FirstVisible(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(owner_.sent.size(), 6u) << "five steps and one show each; the last click did nothing";
}

TEST_F(ThumbStripTest, ClicksOnCellsGapsAndTheSelectedItem) {
    Make(6, 445);
    // A click in the gap between two cells does nothing, also when scrolled.
    mouse::Click(strip_.get(), {30 + 98 + 85, 20});
    strip_->ScrollBar()->setValue(1);
    mouse::Click(strip_.get(), {30 + 85, 20});
    EXPECT_EQ(strip_->Selected(), -1);
    EXPECT_TRUE(owner_.sent.empty());

    // Another item is selected and shown; the selected one is shown again.
    mouse::Click(strip_.get(), Cell(1));
    mouse::Click(strip_.get(), Cell(1));
    EXPECT_EQ(strip_->Selected(), 2);
    EXPECT_EQ(owner_.sent, (Sent{{WM_SHOW_SELECTED, 2}, {WM_SHOW_SELECTED, 2}}));

    // The delete spot of an item not selected only selects it.
    owner_.sent.clear();
    mouse::Click(strip_.get(), DeleteSpot(0));
    EXPECT_EQ(strip_->Selected(), 1);
    EXPECT_EQ(strip_->Count(), 6);
    EXPECT_EQ(owner_.sent, (Sent{{WM_SHOW_SELECTED, 1}}));
}

TEST_F(ThumbStripTest, DeletingAsksTheOwnerAndKeepsOrRemovesTheItem) {
    Make(3, 640);
    mouse::Click(strip_.get(), Cell(2));
    owner_.sent.clear();

    owner_.keepOnDelete = true;
    mouse::Click(strip_.get(), DeleteSpot(2));
    EXPECT_EQ(strip_->Count(), 3);
    EXPECT_EQ(owner_.sent, (Sent{{WM_DELETE_SELECTED, 2}}));

    // The last item goes: the new last one is selected and shown.
    owner_.sent.clear();
    owner_.keepOnDelete = false;
    mouse::Click(strip_.get(), DeleteSpot(2));
    EXPECT_EQ(strip_->Count(), 2);
    EXPECT_EQ(strip_->Selected(), 1);
    EXPECT_EQ(strip_->PathAt(1), QStringLiteral("/pictures/p1.jpg"));
    EXPECT_EQ(owner_.sent, (Sent{{WM_DELETE_SELECTED, 2}, {WM_SHOW_SELECTED, 1}}));

    // Down to the only item: deleting it leaves nothing selected and shows nothing.
    mouse::Click(strip_.get(), DeleteSpot(1));
    mouse::Click(strip_.get(), Cell(0));
    owner_.sent.clear();
    mouse::Click(strip_.get(), DeleteSpot(0));
    EXPECT_EQ(strip_->Count(), 0);
    EXPECT_EQ(strip_->Selected(), -1);
    EXPECT_EQ(owner_.sent, (Sent{{WM_DELETE_SELECTED, 0}}));
}

TEST_F(ThumbStripTest, EmptyStripAndNextWithNothingSelected) {
    Make(0, 640);
    mouse::Click(strip_.get(), Cell(0));
    ClickButton(kNext);
    ClickButton(kPrevious);
    EXPECT_TRUE(owner_.sent.empty());
    EXPECT_FALSE(strip_->ScrollBar()->isVisible());

    strip_->Add(QImage(80, 60, QImage::Format_RGB32), QStringLiteral("/pictures/a.jpg"));
    strip_->Add(QImage(80, 60, QImage::Format_RGB32), QStringLiteral("/pictures/b.jpg"));
    EXPECT_EQ(strip_->Selected(), -1) << "adding selects nothing";
    ClickButton(kNext);
    EXPECT_EQ(strip_->Selected(), 0);
    EXPECT_TRUE(owner_.sent.empty()) << "the first selection is quiet";
    ClickButton(kNext);
    EXPECT_EQ(owner_.sent, (Sent{{WM_SHOW_SELECTED, 1}}));
}

TEST_F(ThumbStripTest, DrawsThumbnailsWithAnOutlineAndTheSelectionFrame) {
    Make(2, 640);
    const QImage before = strip_->grab().toImage();
    // Picture at (x + 2, 2) of cell 0, the grey outline on its frame.
    EXPECT_EQ(before.pixel(28 + 2 + 40, 2 + 30), qRgb(20, 120, 200));
    EXPECT_EQ(before.pixel(28, 30), qRgb(0xC6, 0xC6, 0xC6));
    EXPECT_EQ(before.pixel(28 + 82, 30), qRgb(0xC6, 0xC6, 0xC6));

    mouse::Click(strip_.get(), Cell(0));
    const QImage after = strip_->grab().toImage();
    const QImage* frame = SkinManager::Instance().ImageOf(kSelectionImageId);
    ASSERT_NE(frame, nullptr);
    // The selection image, stretched over the 83 × 63 frame, replaces the outline.
    const QImage expected = frame->scaled(83, 63);
    EXPECT_NE(after.pixel(28, 30), qRgb(0xC6, 0xC6, 0xC6));
    const QRgb got = after.pixel(28 + 81, 61);
    const QRgb want = expected.pixel(81, 61);
    EXPECT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                  std::abs(qBlue(got) - qBlue(want)),
              24)
        << std::hex << got << " " << want;
    // Cell 1 keeps its outline.
    EXPECT_EQ(after.pixel(28 + 98, 30), qRgb(0xC6, 0xC6, 0xC6));
}

TEST_F(ThumbStripTest, AShotTakenWhileTheFolderLoadsStaysLastAndSelected) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(qRgb(90, 90, 90));
    for (int n = 1; n <= 120; ++n) {
        ASSERT_TRUE(picture.save(folder + PictureFileName(n, kPhotoExtension), "JPG"));
    }
    Make(0, 640);
    StripLoader loader(*strip_);
    bool loaded = false;
    QObject::connect(&loader, &StripLoader::loaded, [&] { loaded = true; });
    loader.Load(folder, kPhotoExtension);

    // The new photo arrives before any thumbnail of the folder has: as the main window adds it.
    const QString shot = folder + PictureFileName(121, kPhotoExtension);
    ASSERT_TRUE(picture.save(shot, "JPG"));
    strip_->Add(picture.scaled(80, 60), shot);
    loader.NoteAdded(shot);
    strip_->Select(strip_->Count() - 1);

    ASSERT_TRUE(WaitFor([&] { return loaded; }, 20000));
    ASSERT_EQ(strip_->Count(), 121) << "the shot, listed by the folder too, is there once";
    EXPECT_EQ(strip_->Selected(), 120);
    EXPECT_EQ(strip_->PathAt(120), shot);
    for (int i = 0; i < 120; ++i) {
        ASSERT_EQ(strip_->PathAt(i), folder + PictureFileName(i + 1, kPhotoExtension)) << i;
    }
    // The selection stays in view.
    EXPECT_GE(strip_->Selected(), strip_->Model().FirstVisible());
    EXPECT_LT(strip_->Selected(), strip_->Model().FirstVisible() + strip_->Model().PageCount());
}

}  // namespace
