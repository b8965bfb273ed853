// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/controls/layout/LayoutBox.h"
#include "ui/controls/layout/WindowItem.h"

namespace {

// One placement case: the item's minimum size and flags, the cell it is laid out in, and the
// rectangle it must end up with; name becomes the test's name.
struct PlaceCase {
    const char* name;
    QSize min;
    std::uint32_t flags;
    QRect cell;
    QRect expected;
};

class ItemPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ItemPlacement, SizesAndAlignsInItsCell) {
    const PlaceCase& c = GetParam();
    LayoutItem item(c.min, c.flags);
    item.Layout(c.cell.topLeft(), c.cell.size(), nullptr);
    EXPECT_EQ(item.Rect(), c.expected);
}

// Worked cases: 640×480 kept in aspect in a 320×400 cell scales to 320×240, and in an 800×300 cell
// to 400×300; centred, (400−240)/2 = 80 gives y 20+80 = 100; a picture that already fits keeps its
// minimum; 1000×1 in 10×10 gives height 0, raised to 1; centring 15 in 10 gives (10−15)/2 = −2,
// rounded toward zero; right then centre in 51 gives x 100+20 = 120, so centring overrides right
// alignment.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemPlacement,
    ::testing::Values(
        PlaceCase{
            "AspectNarrowCell", {640, 480}, kLayoutKeepAspect, {0, 0, 320, 400}, {0, 0, 320, 240}},
        PlaceCase{
            "AspectWideCell", {640, 480}, kLayoutKeepAspect, {0, 0, 800, 300}, {0, 0, 400, 300}},
        PlaceCase{"AspectCentred",
                  {640, 480},
                  kLayoutKeepAspect | kLayoutCentre,
                  {10, 20, 320, 400},
                  {10, 100, 320, 240}},
        PlaceCase{
            "AspectFitsKeepsMin", {64, 48}, kLayoutKeepAspect, {0, 0, 320, 400}, {0, 0, 64, 48}},
        PlaceCase{"AspectNeverBelowOnePixel",
                  {1000, 1},
                  kLayoutKeepAspect,
                  {0, 0, 10, 10},
                  {0, 0, 10, 1}},
        PlaceCase{"AspectEmptyCell", {640, 480}, kLayoutKeepAspect, {5, 5, 0, 0}, {5, 5, 1, 1}},
        PlaceCase{"AspectZeroMinHeight", {50, 0}, kLayoutKeepAspect, {0, 0, 10, 10}, {0, 0, 10, 1}},
        PlaceCase{"NoAspectOverflows", {640, 480}, 0, {7, 8, 320, 400}, {7, 8, 640, 480}},
        PlaceCase{"RightBottom",
                  {10, 10},
                  kLayoutAlignRight | kLayoutAlignBottom,
                  {100, 100, 50, 40},
                  {140, 130, 10, 10}},
        PlaceCase{"LeftWinsOverRight",
                  {10, 10},
                  kLayoutAlignLeft | kLayoutAlignRight,
                  {100, 100, 50, 40},
                  {100, 100, 10, 10}},
        PlaceCase{"CentreAfterRight",
                  {10, 10},
                  kLayoutAlignRight | kLayoutCentreH,
                  {100, 100, 51, 40},
                  {120, 100, 10, 10}},
        PlaceCase{"CentreVerticalOnly",
                  {10, 10},
                  kLayoutAlignRight | kLayoutCentreV,
                  {0, 0, 50, 41},
                  {40, 15, 10, 10}},
        PlaceCase{"CentreOverflowRoundsTowardZero",
                  {15, 10},
                  kLayoutCentre,
                  {0, 0, 10, 10},
                  {-2, 0, 15, 10}},
        PlaceCase{"FillTakesCell",
                  {640, 480},
                  kLayoutFill | kLayoutCentre,
                  {3, 4, 20, 30},
                  {3, 4, 20, 30}},
        PlaceCase{"HiddenTakesCell",
                  {640, 480},
                  kLayoutHidden | kLayoutCentre,
                  {3, 4, 20, 30},
                  {3, 4, 20, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

// Records every layout and broadcast it receives, and counts destructions.
class ProbeItem : public LayoutItem {
  public:
    // destroyed, when given, is incremented once on destruction, so a test can count which items
    // the box deleted.
    ProbeItem(QSize size, std::uint32_t flags, int weight, int* destroyed = nullptr)
        : LayoutItem(size, flags, weight), destroyed_(destroyed) {}
    ~ProbeItem() override {
        if (destroyed_) {
            ++*destroyed_;
        }
    }
    // Records each value instead of acting on it, so tests can see which items a broadcast reached
    // and how often.
    void Broadcast(qintptr value) override { broadcasts.push_back(value); }
    std::vector<qintptr> broadcasts;

  private:
    int* destroyed_;
};

// Adds a plain item owned by the box and returns a pointer to it for checking Rect after layout;
// the pointer lives as long as the box.
LayoutItem* AddItem(LayoutBox& box, QSize min, int weight, std::uint32_t flags = kLayoutFill,
                    int border = 0) {
    return box.Add(std::make_unique<LayoutItem>(min, flags, weight, border));
}

TEST(LayoutBox, SharesSpareSpaceByWeight) {
    LayoutBox box(QSize(), kLayoutHorizontal);
    LayoutItem* a = AddItem(box, {10, 5}, 1);
    LayoutItem* b = AddItem(box, {20, 5}, 0);
    LayoutItem* c = AddItem(box, {30, 5}, 2);
    // The main-axis minimum is the sum of the children, 10+20+30 = 60; the cross axis takes the
    // largest, 5.
    EXPECT_EQ(box.GetMinSize(), QSize(60, 5));
    box.Layout({100, 10}, {121, 50}, nullptr);
    // Spare 61: shares trunc(61/3) = 20 and trunc(2·61/3) = 40; the odd pixel stays unused.
    EXPECT_EQ(a->Rect(), QRect(100, 10, 30, 50));
    EXPECT_EQ(b->Rect(), QRect(130, 10, 20, 50));
    EXPECT_EQ(c->Rect(), QRect(150, 10, 70, 50));
}

TEST(LayoutBox, NegativeSpareShrinksOnlyWeightedChildren) {
    LayoutBox box(QSize(), kLayoutVertical);
    LayoutItem* fixed = AddItem(box, {10, 40}, 0);
    LayoutItem* spring = AddItem(box, {10, 40}, 1);
    LayoutItem* after = AddItem(box, {10, 40}, 0);
    // Minimums total 120 in 90, so the spare is −30; only the weighted middle child absorbs it,
    // 40−30 = 10, and the next starts at 40+10 = 50.
    box.Layout({0, 0}, {10, 90}, nullptr);
    EXPECT_EQ(fixed->Rect(), QRect(0, 0, 10, 40));
    EXPECT_EQ(spring->Rect(), QRect(0, 40, 10, 10));
    // The unweighted child after it keeps its minimum and overflows the box.
    EXPECT_EQ(after->Rect(), QRect(0, 50, 10, 40));
}

TEST(LayoutBox, WithoutWeightsPlacesMinimumSizesFromTheStart) {
    LayoutBox box(QSize(), kLayoutHorizontal);
    LayoutItem* a = AddItem(box, {10, 5}, 0, kLayoutAlignLeft | kLayoutAlignTop);
    LayoutItem* b = AddItem(box, {20, 5}, 0, kLayoutAlignLeft | kLayoutAlignTop);
    // With no weights the 500-pixel width gives nothing extra, and left/top alignment keeps each
    // child at its minimum.
    box.Layout({0, 0}, {500, 100}, nullptr);
    EXPECT_EQ(a->Rect(), QRect(0, 0, 10, 5));
    EXPECT_EQ(b->Rect(), QRect(10, 0, 20, 5));
}

TEST(LayoutBox, MarginsComeFromFlagsAndBorder) {
    LayoutBox box(QSize(), kLayoutHorizontal);
    LayoutItem* all = AddItem(box, {10, 10}, 0, kLayoutFill | kLayoutMarginAll, 3);
    LayoutItem* sides = AddItem(box, {10, 10}, 1, kLayoutFill | kLayoutMarginLeft, 4);
    // Margin flags added after construction also take the item's border as their size, here 4 on
    // the bottom.
    sides->AddFlags(kLayoutMarginBottom);
    EXPECT_EQ(sides->Margins().bottom, 4);
    EXPECT_EQ(sides->Margins().top, 0);
    // Widths 10+3+3 and 10+4; heights 10+3+3 and 10+4.
    EXPECT_EQ(box.GetMinSize(), QSize(30, 16));
    box.Layout({0, 0}, {40, 30}, nullptr);
    // Spare width 40−30 = 10 goes to the weighted second item: its slot 14+10 = 24 starts at 16,
    // and the 4-pixel left margin gives x 20, width 20; heights fill the 30 minus margins, 24 and
    // 26.
    EXPECT_EQ(all->Rect(), QRect(3, 3, 10, 24));
    EXPECT_EQ(sides->Rect(), QRect(20, 0, 20, 26));
}

TEST(LayoutBox, OwnMinimumSizeIsAFloor) {
    LayoutBox box(QSize(100, 3), kLayoutVertical);
    AddItem(box, {10, 10}, 0);
    // Each dimension takes the larger of the box's own minimum and the children's: width 100 from
    // the box, height 10 from the child.
    EXPECT_EQ(box.GetMinSize(), QSize(100, 10));
}

TEST(LayoutBox, HiddenChildrenCountInMinimumButAreNotPlacedOrMoved) {
    std::vector<QRect> moves;
    LayoutBox box(QSize(), kLayoutHorizontal);
    LayoutItem* first = AddItem(box, {10, 10}, 1);
    auto* hidden = box.Add(std::make_unique<WindowItem>(
        [&moves](const QRect& r) { moves.push_back(r); }, QSize(30, 10), kLayoutFill, 1, 2));
    hidden->AddFlags(kLayoutHidden | kLayoutMarginLeft);
    LayoutItem* last = AddItem(box, {10, 10}, 1);
    // 10 + (30 + 2-pixel left margin) + 10 = 52, the hidden child included.
    EXPECT_EQ(box.GetMinSize(), QSize(52, 10));

    box.Layout({0, 0}, {72, 10}, nullptr);
    // The hidden child's 32 pixels stay reserved; the visible ones share the 20 spare pixels.
    EXPECT_EQ(first->Rect(), QRect(0, 0, 20, 10));
    EXPECT_EQ(last->Rect(), QRect(20, 0, 20, 10));
    EXPECT_TRUE(moves.empty());
    // The box did not lay out the hidden child, so its Rect is still its minimum size at the
    // origin.
    EXPECT_EQ(hidden->Rect(), QRect(0, 0, 30, 10));

    // Laid out directly, a hidden window item moves its window to exactly the given cell.
    hidden->Layout({5, 6}, {7, 8}, nullptr);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], QRect(5, 6, 7, 8));

    // Shown again, it takes part in the next layout.
    hidden->SetHidden(false);
    box.Layout({0, 0}, {72, 10}, nullptr);
    ASSERT_EQ(moves.size(), 2u);
    // Shown again, all three weights share the 20 spare pixels: trunc(20/3) = 6 each, so the
    // window's slot 32+6 = 38 starts at 16, and its 2-pixel left margin gives x 18, width 36.
    EXPECT_EQ(moves[1], QRect(18, 0, 36, 10));
}

TEST(LayoutBox, NestedBoxesMeasureAndPlaceRecursively) {
    LayoutBox root(QSize(), kLayoutVertical);
    auto* row = root.Add(std::make_unique<LayoutBox>(QSize(), kLayoutHorizontal, 1));
    std::vector<QRect> moves;
    auto* window = row->Add(
        std::make_unique<WindowItem>([&moves](const QRect& r) { moves.push_back(r); },
                                     QSize(640, 480), kLayoutKeepAspect | kLayoutCentre, 1));
    AddItem(*row, {100, 20}, 0);
    AddItem(root, {10, 30}, 0);
    // The row needs 640+100 = 740 by max(480, 20) = 480; the root adds the 30-pixel item below,
    // giving 740 by 510.
    EXPECT_EQ(root.GetMinSize(), QSize(740, 510));

    root.Layout({0, 0}, {420, 330}, nullptr);
    // Height 330 is 180 short of 510, so the weighted row shrinks to 480−180 = 300 while the fixed
    // item keeps 30.
    EXPECT_EQ(row->Rect(), QRect(0, 0, 420, 300));
    ASSERT_EQ(moves.size(), 1u);
    // Cell 320 × 300 after the fixed 100: the picture scales to 320 × 240, centred.
    EXPECT_EQ(moves[0], QRect(0, 30, 320, 240));
    EXPECT_EQ(window->Rect(), moves[0]);
}

TEST(LayoutBox, BroadcastReachesVisibleItemsInOrder) {
    LayoutBox box(QSize(), kLayoutHorizontal);
    auto* a = box.Add(std::make_unique<ProbeItem>(QSize(1, 1), 0, 0));
    auto* hidden = box.Add(std::make_unique<ProbeItem>(QSize(1, 1), kLayoutHidden, 0));
    // A nested box passes the broadcast on to its own children, and hidden items are skipped.
    auto* inner = box.Add(std::make_unique<LayoutBox>(QSize(), kLayoutVertical));
    auto* b = inner->Add(std::make_unique<ProbeItem>(QSize(1, 1), 0, 0));
    box.Broadcast(42);
    EXPECT_EQ(a->broadcasts, std::vector<qintptr>{42});
    EXPECT_TRUE(hidden->broadcasts.empty());
    EXPECT_EQ(b->broadcasts, std::vector<qintptr>{42});
}

TEST(LayoutBox, AccessorsAndOwnership) {
    int destroyed = 0;
    {
        LayoutBox box(QSize(), kLayoutHorizontal);
        auto* a = box.Add(std::make_unique<ProbeItem>(QSize(1, 1), 0, 0, &destroyed));
        auto* inner = box.Add(std::make_unique<LayoutBox>(QSize(), kLayoutVertical));
        inner->Add(std::make_unique<ProbeItem>(QSize(1, 1), 0, 0, &destroyed));
        // GetCount counts only direct children, so the item inside the nested box is not included.
        EXPECT_EQ(box.GetCount(), 2);
        EXPECT_EQ(box.ItemAt(0), a);
        EXPECT_EQ(box.GetItem(2), nullptr);
        // A plain item reports −1 children and returns itself for any index.
        EXPECT_EQ(a->GetCount(), -1);
        EXPECT_EQ(a->GetItem(5), a);
    }
    // Destroying the box deletes its children and, through the nested box, their children too.
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
