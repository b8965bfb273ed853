// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class SoundPlayer;

// Plays data folder + "Sound/" + fileName and returns at once; a sound already playing is cut off.
bool PlaySoundFile(SoundPlayer& player, const QString& fileName);
