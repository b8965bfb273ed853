#pragma once

#include <QString>

class SoundPlayer;

// Plays data folder + "Sound/" + fileName and returns at once; a sound already playing is cut off.
bool PlaySoundFile(SoundPlayer& player, const QString& fileName);
