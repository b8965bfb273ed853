// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/PlaySoundFile.h"

#include "base/Folders.h"
#include "platform/SoundPlayer.h"

// Joins the sound folder and the file name as plain strings and returns what the player's Play
// reports.
bool PlaySoundFile(SoundPlayer& player, const QString& fileName) {
    return player.Play(GetSoundFolder() + fileName);
}
