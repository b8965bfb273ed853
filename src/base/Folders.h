// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's folders. Every folder string ends with "/".

// The writable data folder (config.ini, Temp/, the user's scenes): the program's folder +
// "Data/", ZEMRA_DATA_DIR, or for an installed program the user's XDG data folder (see
// DataLayout); created when first computed, then cached.
QString GetDataFolder();
// The read-only data (skin, sounds, shipped scenes): the data folder itself, or for an installed
// program its share folder.
QString GetSharedDataFolder();
// Shared data folder + "Sound/"; neither cached nor created.
QString GetSoundFolder();
// Data folder + "bianKuang/"; created on every call (the result is returned even when that fails).
QString GetSceneFolder();
// Shared data folder + "bianKuang/": the shipped scenes (the same as GetSceneFolder unless
// installed; see SceneShelf).
QString GetShippedSceneFolder();
// Data folder + "Temp/"; created (one level) and cached on the first call.
QString GetTempFolder();
// The documents folder + "Zemra闪图/"; cached once known, empty when there is no documents folder.
QString GetUserBaseFolder();
// User base folder + "Zemra拍照图片库/": the default photo folder (not created here).
QString GetPhotoGalleryFolder();
// Photo gallery folder + "GIF动画图库/": the default emoticon folder (not created here).
QString GetEmoticonGalleryFolder();
// Folder of the separate photo editor (an executable "zemra" on PATH), or empty when it is not
// installed. Only a found folder is cached, so installing the editor later is noticed.
QString GetEditorFolder();

// True when path is a folder afterwards: creates every missing level. A file in the way makes it
// fail. An empty path gives false.
bool EnsureFolder(const QString& path);

// Forgets every cached folder (tests change ZEMRA_DATA_DIR and HOME between cases).
void ResetFolderCaches();
