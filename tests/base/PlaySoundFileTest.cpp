// SPDX-License-Identifier: GPL-3.0-or-later
#include "BaseTestFixture.h"
#include "base/PlaySoundFile.h"
#include "support/FakeServices.h"

namespace {

using PlaySoundFileTest = BaseTest;

// The sound name is appended directly to the sound folder path, which ends in a slash.
TEST_F(PlaySoundFileTest, LooksInTheSoundFolder) {
    FakeSoundPlayer player;
    PlaySoundFile(player, QStringLiteral("3.wav"));
    EXPECT_EQ(player.played, QStringList{GetSoundFolder() + QStringLiteral("3.wav")});
}

}  // namespace
