// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ui/photos/ThumbStripModel.h"

namespace {

using Press = ThumbStripModel::Press;
using Step = ThumbStripModel::Step;

// A strip of count items, width giving (width − 53) / 98 whole items.
ThumbStripModel Strip(int count, int width = 640) {
    ThumbStripModel model;
    for (int i = 0; i < count; ++i) {
        model.Add(QImage(80, 60, QImage::Format_RGB32), QStringLiteral("p%1").arg(i));
    }
    model.Resize(width);
    return model;
}

QStringList Paths(const ThumbStripModel& model) {
    QStringList paths;
    for (int i = 0; i < model.Count(); ++i) {
        paths << model.PathAt(i);
    }
    return paths;
}

TEST(ThumbStripModelTest, TenItemsWithPageCountFourScrollFromZeroToSix) {
    ThumbStripModel model = Strip(10, 445);
    ASSERT_EQ(model.PageCount(), 4);
    ThumbStripModel::ScrollBar bar = model.ScrollBarState();
    EXPECT_EQ(bar.maximum, 9);
    EXPECT_EQ(bar.page, 4);
    EXPECT_TRUE(bar.visible);
    EXPECT_EQ(bar.Limit(), 6);
    // Selecting the last item scrolls so that it is the last whole one.
    EXPECT_TRUE(model.Select(9));
    EXPECT_EQ(model.FirstVisible(), 6);
    EXPECT_EQ(model.ScrollBarState().position, 6);
    EXPECT_TRUE(model.Select(2));
    EXPECT_EQ(model.FirstVisible(), 2);
    EXPECT_EQ(model.DrawnCount(), 5) << "four whole items and one cut off";
    // Widening until all fit brings the view back to the start and hides the bar.
    model.Resize(53 + 98 * 10);
    EXPECT_EQ(model.FirstVisible(), 0);
    EXPECT_FALSE(model.ScrollBarState().visible);
}

TEST(ThumbStripModelTest, ResizeKeepsTheViewFull) {
    ThumbStripModel model = Strip(10, 445);
    model.ScrollTo(6);
    model.Resize(53 + 98 * 6);  // six fit: the view moves back to show six
    EXPECT_EQ(model.FirstVisible(), 4);
}

TEST(ThumbStripModelTest, EmptyStripIgnoresEverythingAndHidesItsBar) {
    ThumbStripModel model = Strip(0);
    EXPECT_EQ(model.HitTest({60, 30}).kind, Press::Nothing);
    EXPECT_EQ(model.Next(), Step::Nothing);
    EXPECT_EQ(model.Previous(), Step::Nothing);
    EXPECT_FALSE(model.ScrollBarState().visible);
    EXPECT_EQ(model.DrawnCount(), 0);
}

TEST(ThumbStripModelTest, PressesOnCellsGapsAndTheDeleteSpot) {
    ThumbStripModel model = Strip(10, 445);
    model.ScrollTo(3);
    model.SetSelected(4);  // drawn in cell 1
    struct Case {
        QPoint point;
        Press::Kind kind;
        int index;
    } cases[] = {
        {{30, 10}, Press::SelectAndShow, 3},   // the first pixel that counts
        {{29, 10}, Press::Nothing, -1},        // left of it
        {{110, 10}, Press::SelectAndShow, 3},  // 80 into the cell: still the item
        {{111, 10}, Press::Nothing, -1},       // 81: the gap
        {{127, 10}, Press::Nothing, -1},       // end of the gap
        {{128, 10}, Press::Show, 4},           // the selected item, away from its delete spot
        {{188, 42}, Press::Delete, 4},         // top-left of the spot (98 + 90, 42)
        {{207, 61}, Press::Delete, 4},         // bottom-right pixel of the spot
        {{208, 61}, Press::Show, 4},           // right of it: the frame's last column
        {{209, 61}, Press::Nothing, -1},       // the gap
        {{207, 62}, Press::Show, 4},           // below it: outside the spot
        {{187, 50}, Press::Show, 4},          {{226, 10}, Press::SelectAndShow, 5},
    };
    for (const Case& c : cases) {
        const Press press = model.HitTest(c.point);
        EXPECT_EQ(press.kind, c.kind) << c.point.x() << "," << c.point.y();
        if (c.kind != Press::Nothing) {
            EXPECT_EQ(press.index, c.index) << c.point.x() << "," << c.point.y();
        }
    }
    // Past the last item nothing happens.
    ThumbStripModel two = Strip(2);
    EXPECT_EQ(two.HitTest({30 + 98 * 2 + 5, 10}).kind, Press::Nothing);
}

TEST(ThumbStripModelTest, EndButtonsSelectNeighboursAndStopAtTheEnds) {
    ThumbStripModel model = Strip(3);
    EXPECT_EQ(model.Next(), Step::SelectedQuietly);
    EXPECT_EQ(model.Selected(), 0);
    EXPECT_EQ(model.Previous(), Step::Nothing);
    EXPECT_EQ(model.Next(), Step::SelectedAndShow);
    EXPECT_EQ(model.Next(), Step::SelectedAndShow);
    EXPECT_EQ(model.Selected(), 2);
    EXPECT_EQ(model.Next(), Step::Nothing);
    EXPECT_EQ(model.Previous(), Step::SelectedAndShow);
    EXPECT_EQ(model.Selected(), 1);
    ThumbStripModel fresh = Strip(3);
    EXPECT_EQ(fresh.Previous(), Step::SelectedQuietly);
    EXPECT_EQ(fresh.Selected(), 0);
}

TEST(ThumbStripModelTest, RemovingSelectsTheNewLastAndStepsTheViewBack) {
    ThumbStripModel model = Strip(10, 445);
    model.Select(9);
    ASSERT_EQ(model.FirstVisible(), 6);
    EXPECT_EQ(model.Remove(9), 8) << "the new last item is shown";
    EXPECT_EQ(model.Selected(), 8);
    EXPECT_EQ(model.FirstVisible(), 5);
    // A selection in the middle stays on its index: the next item.
    model.Select(6);
    EXPECT_EQ(model.Remove(6), 6);
    EXPECT_EQ(model.PathAt(6), QStringLiteral("p7"));

    ThumbStripModel one = Strip(1);
    one.Select(0);
    EXPECT_EQ(one.Remove(0), -1);
    EXPECT_EQ(one.Selected(), -1);
    EXPECT_TRUE(one.IsEmpty());
}

TEST(ThumbStripModelTest, ClearKeepsViewAndSelectionValues) {
    ThumbStripModel model = Strip(10, 445);
    model.Select(9);
    model.Clear();
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(model.Selected(), 9);
    EXPECT_EQ(model.FirstVisible(), 6);
}

TEST(ThumbStripModelTest, InsertingBeforeTheNewestKeepsItLastSelectedAndInView) {
    ThumbStripModel model = Strip(0, 445);
    const auto items = [](std::initializer_list<const char*> names) {
        QList<ThumbStripModel::Item> list;
        for (const char* name : names) {
            list.append({QImage(80, 60, QImage::Format_RGB32), QString::fromLatin1(name)});
        }
        return list;
    };
    model.Insert(0, items({"a", "b", "c", "d", "e", "f"}));
    // A new shot while loading: added and selected at the end.
    model.Add(QImage(80, 60, QImage::Format_RGB32), QStringLiteral("shot"));
    model.Select(6);
    ASSERT_EQ(model.FirstVisible(), 3);
    model.Insert(6, items({"g", "h", "i"}));
    EXPECT_EQ(Paths(model), QStringList({"a", "b", "c", "d", "e", "f", "g", "h", "i", "shot"}));
    EXPECT_EQ(model.Selected(), 9);
    EXPECT_EQ(model.FirstVisible(), 6);
    // Items going in after the view leave it alone.
    model.Select(1);
    const int first = model.FirstVisible();
    model.Insert(9, items({"j"}));
    EXPECT_EQ(model.Selected(), 1);
    EXPECT_EQ(model.FirstVisible(), first);
}

TEST(ThumbStripModelTest, PicturesFitTheBoxKeepingTheirProportions) {
    struct Case {
        QSize picture;
        QRect expected;
    } cases[] = {
        {{80, 60}, {30, 2, 80, 60}},
        {{40, 30}, {30, 2, 40, 30}},  // smaller: its own size
        {{640, 480}, {30, 2, 80, 60}},
        {{640, 240}, {30, 17, 80, 30}},  // wide: the width fills the box, centred vertically
        {{100, 600}, {65, 2, 10, 60}},   // tall: trunc(60 · 100 / 600) = 10
        {{1000, 1}, {30, 31, 80, 1}},    // never thinner than a pixel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThumbStripModel::PictureRect(0, c.picture), c.expected) << c.picture.width();
    }
    EXPECT_EQ(ThumbStripModel::PictureRect(2, {80, 60}).left(), 30 + 2 * 98);
    EXPECT_EQ(ThumbStripModel::FrameRect(1), QRect(126, 0, 83, 63));
    EXPECT_EQ(ThumbStripModel::ItemsClip({640, 81}), QRect(28, 0, 576, 81));
}

}  // namespace
