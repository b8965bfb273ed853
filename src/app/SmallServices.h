#pragma once

#include <QString>

class Clipboard;
class SoundPlayer;

// Plays data folder + "Sound/" + fileName and returns at once; a sound already playing is cut off.
bool PlaySoundFile(SoundPlayer& player, const QString& fileName);

// "major.minor.patch.tweak" of a module. An empty path means this program (cached after the
// first call); other files carry no version here, which gives an empty string.
QString GetFileVersionString(const QString& modulePath = QString());

// The rich-edit payload a chat program reads, with the picture's path put in unchanged.
QString QQClipboardPayload(const QString& picturePath);

// Puts the picture on the clipboard: the chat program's two rich-edit formats (UTF-8 with its
// terminating zero, and GBK with its terminating zero), the picture itself as image/gif and the
// file as text/uri-list. False when the clipboard took nothing.
bool CopyFileToQQClipboard(Clipboard& clipboard, const QString& picturePath);

// Tells the statistics server which tab is in use, in the background; nothing leaves the machine
// when no server is configured. False when no request was started.
bool SendUsagePing(const QString& tabName);
