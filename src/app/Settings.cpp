/*
 * Keeps the application's settings in one process-wide Store reached through TheStore(), with a
 * getter and setter for each value and three functions that turn the small speed and size choices
 * into numbers. LoadSettings only fills in the config file path and the default photo and emoticon
 * folders; it reads nothing from the file, and SaveSettings writes nothing and returns false.
 * ResetSettings also clears the paths LoadSettings set, so LoadSettings must run again before they
 * are used.
 */
#include "app/Settings.h"

#include "app/Folders.h"

namespace {

// These defaults hold before LoadSettings and after ResetSettings; photoCount, gifCount and
// gifSize each pick one of three cases below.
struct Store {
    QString filePath;
    QString deviceName;
    int sound = 1;
    int water = 0;
    QString waterPath;
    int photoCount = 1;
    QString photoPath;
    int gifCount = 1;
    QString gifPath;
    int gifSize = 1;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void LoadSettings() {
    Store& s = TheStore();
    s.filePath = GetDataFolder() + QStringLiteral("config.ini");
    // Default folders only; nothing is created here, GetPhotoFolder(true) and GetGifFolder(true)
    // do that.
    s.photoPath = GetPhotoGalleryFolder();
    s.gifPath = GetEmoticonGalleryFolder();
}

bool SaveSettings() {
    return false;
}

QString SettingsFilePath() {
    return TheStore().filePath;
}

QString GetDeviceName() {
    return TheStore().deviceName;
}
void SetDeviceName(const QString& deviceName) {
    TheStore().deviceName = deviceName;
}
int GetSoundSwitch() {
    return TheStore().sound;
}
void SetSoundSwitch(int on) {
    TheStore().sound = on;
}
int GetWatermarkKind() {
    return TheStore().water;
}
void SetWatermarkKind(int kind) {
    TheStore().water = kind;
}
QString GetWatermarkPath() {
    return TheStore().waterPath;
}
void SetWatermarkPath(const QString& path) {
    TheStore().waterPath = path;
}
int GetPhotoCount() {
    return TheStore().photoCount;
}
void SetPhotoCount(int speed) {
    TheStore().photoCount = speed;
}
int GetGifCount() {
    return TheStore().gifCount;
}
void SetGifCount(int speed) {
    TheStore().gifCount = speed;
}
int GetGifSize() {
    return TheStore().gifSize;
}
void SetGifSize(int size) {
    TheStore().gifSize = size;
}
void SetPhotoFolder(const QString& folder) {
    TheStore().photoPath = folder;
}
void SetGifFolder(const QString& folder) {
    TheStore().gifPath = folder;
}

// The result of EnsureFolder is ignored, so the path comes back even when it could not be created.
QString GetPhotoFolder(bool ensure) {
    if (ensure) {
        EnsureFolder(TheStore().photoPath);
    }
    return TheStore().photoPath;
}

QString GetGifFolder(bool ensure) {
    if (ensure) {
        EnsureFolder(TheStore().gifPath);
    }
    return TheStore().gifPath;
}

// photoCount 0 gives 1200, 1 gives 1000, and any other value, negatives included, gives 800.
int CountdownInterval() {
    switch (TheStore().photoCount) {
        case 0:
            return 1200;
        case 1:
            return 1000;
        default:
            return 800;
    }
}

// gifCount 0 gives 50, 1 gives 20, any other value 10: a higher setting means a shorter delay.
int EmoticonFrameDelay() {
    switch (TheStore().gifCount) {
        case 0:
            return 50;
        case 1:
            return 20;
        default:
            return 10;
    }
}

// gifSize 0 gives 200×150, 1 gives 260×194, any other value 320×240.
QSize EmoticonSize() {
    switch (TheStore().gifSize) {
        case 0:
            return {200, 150};
        case 1:
            return {260, 194};
        default:
            return {320, 240};
    }
}

// Replaces every field, filePath and the folders included, with the Store defaults.
void ResetSettings() {
    TheStore() = Store{};
}
