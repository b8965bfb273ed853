// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ui/photos/ShootBarModel.h"

namespace {

// Six ticks are run, though four are enough. This proves the shot comes on the fourth tick only,
// with nothing after it. The sounds 3, 2, 1 come only when soundOn is true.
TEST(CountdownTest, FourStepsWithSoundsThreeTwoOne) {
    for (bool soundOn : {true, false}) {
        Countdown countdown;
        countdown.Start();
        std::vector<int> sounds;
        int shotOnStep = 0;
        for (int step = 1; step <= 6; ++step) {
            const Countdown::Step s = countdown.Tick(soundOn);
            if (s.sound) {
                sounds.push_back(*s.sound);
            }
            if (s.shoot) {
                EXPECT_EQ(shotOnStep, 0) << "the series starts once";
                shotOnStep = step;
            }
        }
        EXPECT_EQ(shotOnStep, 4);
        EXPECT_EQ(sounds, soundOn ? std::vector<int>({3, 2, 1}) : std::vector<int>());
    }
}

struct StateCase {
    const char* name;
    ShootBarState from;
    ShootBarState state;
    int mode;
    ShootBarButtons expected;
};

// Builds the expected buttons from pointers to bool members, each set true, leaving every other
// field at its default. modeEnabled defaults to true; the emoticon rows pass false.
ShootBarButtons Make(std::initializer_list<bool ShootBarButtons::*> shown,
                     bool modeEnabled = true) {
    ShootBarButtons b;
    for (auto member : shown) {
        b.*member = true;
    }
    b.modeEnabled = modeEnabled;
    return b;
}

using B = ShootBarButtons;

class ShootBarStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(ShootBarStates, ShowTheirButtons) {
    const StateCase& c = GetParam();
    // ButtonsForState takes the previous buttons as input. Each case therefore first derives the
    // buttons of its from state, starting from empty, and then applies the state under test.
    const ShootBarButtons before = ButtonsForState({}, c.from, c.mode);
    EXPECT_EQ(ButtonsForState(before, c.state, c.mode), c.expected);
}

// The lambda names each instantiated test after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Table, ShootBarStates,
    ::testing::Values(
        StateCase{"IdlePhoto", ShootBarState::Viewing, ShootBarState::Idle, 0,
                  Make({&B::noScene, &B::shutter, &B::mode, &B::photoFolder})},
        StateCase{"IdleEmoticon", ShootBarState::Viewing, ShootBarState::Idle, 2,
                  Make({&B::noScene, &B::shutter, &B::mode, &B::gifFolder}, false)},
        StateCase{"ViewingContinuous", ShootBarState::Busy, ShootBarState::Viewing, 1,
                  Make({&B::saveAs, &B::back, &B::editor, &B::photoFolder})},
        StateCase{"ViewingEmoticon", ShootBarState::Busy, ShootBarState::Viewing, 2,
                  Make({&B::saveAs, &B::back, &B::copyQQ, &B::gifFolder})},
        // Busy hides everything but the emoticon-folder button, which keeps its visibility.
        StateCase{"BusyFromEmoticon", ShootBarState::Idle, ShootBarState::Busy, 2,
                  Make({&B::gifFolder}, false)},
        StateCase{"BusyFromPhoto", ShootBarState::Idle, ShootBarState::Busy, 0, Make({})}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST(CountdownGeometryTest, CellsDigitsAndIndicator) {
    // Client 640×73, cells 40×40, digits 20×30 / 22×30 / 16×30, indicator 60×40.
    const CountdownGeometry g = LayoutCountdown(
        {640, 73}, {40, 40}, {QSize(20, 30), QSize(22, 30), QSize(16, 30)}, {60, 40});
    // Three 40-wide cells (120), the 60-wide indicator and three 5-pixel gaps (15) leave 640 − 195
    // = 445. Halving and truncating gives x0 = 222. The cells sit at y (73 − 40) / 2 = 16.
    const int x0 = (640 - 120 - 60 - 15) / 2;  // 222
    EXPECT_EQ(g.cells[0], QPoint(x0, 16));
    EXPECT_EQ(g.cells[1], QPoint(x0 + 45, 16));
    EXPECT_EQ(g.cells[2], QPoint(x0 + 90, 16));
    // Each digit is centred in its cell: (40 − 20) / 2 = 10, (40 − 22) / 2 = 9, (40 − 16) / 2 =
    // 12. The first two then sit one pixel further right. Vertically, all digits sit at 16 + (40 −
    // 30) / 2 = 21.
    EXPECT_EQ(g.digits[0], QPoint(x0 + 10 + 1, 21));
    EXPECT_EQ(g.digits[1], QPoint(x0 + 45 + 9 + 1, 21));
    EXPECT_EQ(g.digits[2], QPoint(x0 + 90 + 12, 21));
    EXPECT_EQ(g.indicator, QPoint(x0 + 135, 16));
    EXPECT_EQ(IndicatorImageId(0), 10054);
    EXPECT_EQ(IndicatorImageId(1), 10087);
    EXPECT_EQ(IndicatorImageId(4), 10090);
}

}  // namespace
