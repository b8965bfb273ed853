// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

// The process-wide settings store, backed by config.ini in the data folder. Read once at start
// (LoadSettings), written back whole at exit (SaveSettings); everything else uses the accessors.

void LoadSettings();
// Writes config.ini atomically; false when it could not be written.
bool SaveSettings();
// The file the store reads and writes (data folder + "config.ini").
QString SettingsFilePath();

QString GetDeviceName();
void SetDeviceName(const QString& deviceName);
int GetSoundSwitch();  // 1 = sounds on
void SetSoundSwitch(int on);
int GetWatermarkKind();  // 0 none, 1 the skin's watermark, 2 the picture in the watermark path
void SetWatermarkKind(int kind);
QString GetWatermarkPath();
void SetWatermarkPath(const QString& path);
int GetPhotoCount();  // countdown speed: 0 slow, 1 normal, other fast
void SetPhotoCount(int speed);
// The photo folder, ending with one '/'; with ensure, the folder is created first.
QString GetPhotoFolder(bool ensure);
// Stores the folder with exactly one trailing '/' (an empty string stays empty).
void SetPhotoFolder(const QString& folder);
int GetGifCount();  // emoticon speed: 0 slow, 1 normal, other fast
void SetGifCount(int speed);
// The emoticon folder, as the photo folder.
QString GetGifFolder(bool ensure);
void SetGifFolder(const QString& folder);
int GetGifSize();  // emoticon size: 0 small, 1 medium, other large
void SetGifSize(int size);

// The statistics server usage pings go to ("host[:port]" or a URL), from the optional [Online]
// section; empty means no ping leaves the machine. Read only.
QString GetStatServer();
// Where the photo editor can be downloaded (an address; "editorsite" of [Online]), offered when
// the editor is not installed. Empty when not configured. Read only.
QString GetEditorSite();
// The two hosts scene downloads alternate between when an attempt fails ("downloadhost1" and
// "downloadhost2" of [Online]; host names only, the port is the address's own). Empty when not
// configured: every attempt then goes to the address's own host. Read only.
QString GetFirstDownloadHost();
QString GetSecondDownloadHost();
// The address of the online scene gallery's page ("gallery" of [Online]); empty when not
// configured: the gallery tab then shows the bundled page that says so. Read only.
QString GetGalleryAddress();

// Derived values.
int CountdownInterval();   // milliseconds per countdown step: 1200, 1000, 800
int EmoticonFrameDelay();  // hundredths of a second per frame: 50, 20, 10
QSize EmoticonSize();      // 200×150, 260×194, 320×240

// Puts every value back to what it is before LoadSettings runs (tests).
void ResetSettings();
