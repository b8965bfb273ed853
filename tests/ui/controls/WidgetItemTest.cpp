// SPDX-License-Identifier: GPL-3.0-or-later
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/controls/WidgetItem.h"
#include "ui/controls/layout/LayoutBox.h"

namespace {

TEST(WidgetItem, MovesItsWidgetAndOutlivesIt) {
    QWidget window;
    auto* preview = new QWidget(&window);
    auto* panel = new QWidget(&window);
    LayoutBox root(QSize(), kLayoutHorizontal);
    root.Add(MakeWidgetItem(preview, {640, 480}, kLayoutKeepAspect | kLayoutCentre, 1));
    root.Add(MakeWidgetItem(panel, {100, 10}, kLayoutFill | kLayoutMarginAll, 0, 5));
    // In 430 pixels the panel takes 100 plus two 5-pixel margins, leaving 320 for the preview; at
    // 4:3 that is 240 high, centred in 300 at y 30.
    root.Layout({0, 0}, {430, 300}, nullptr);
    EXPECT_EQ(preview->geometry(), QRect(0, 30, 320, 240));
    EXPECT_EQ(panel->geometry(), QRect(325, 5, 100, 290));

    // Once its widget is deleted, the preview's item still holds the spare width, so the panel
    // sits at 860 - 110 + 5 = 755.
    delete preview;
    root.Layout({0, 0}, {860, 600}, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(755, 5, 100, 590));
}

}  // namespace
