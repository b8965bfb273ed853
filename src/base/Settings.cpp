// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Settings.h"

#include <QDir>
#include <QFileInfo>

#include "base/Folders.h"
#include "base/IniFile.h"

namespace {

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
    QString statServer;
    QString editorSite;
    QString firstDownloadHost;
    QString secondDownloadHost;
    QString galleryAddress;
};

// Read buffer sizes of the string values, in characters (the terminating zero included).
constexpr int kDeviceNameChars = 255;
constexpr int kPathChars = 261;
// The longest address read, in characters.
constexpr int kAddressChars = 2084;

const QString kDevice = QStringLiteral("Device");
const QString kStandard = QStringLiteral("Standard");
const QString kOther = QStringLiteral("Ohter");  // spelled so in every existing config.ini
const QString kOnline = QStringLiteral("Online");

// Folder strings end with exactly one '/', so that a file name can be appended to them.
QString WithSlash(QString folder) {
    if (folder.isEmpty()) {
        return folder;
    }
    while (folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    return folder + QLatin1Char('/');
}

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void LoadSettings() {
    Store& s = TheStore();
    s.filePath = GetDataFolder() + QStringLiteral("config.ini");
    IniFile ini;
    ini.Load(s.filePath);

    s.deviceName = ini.String(kDevice, QStringLiteral("devicename"), QString(), kDeviceNameChars);
    s.sound = ini.Int(kStandard, QStringLiteral("sound"), 1);
    s.water = ini.Int(kStandard, QStringLiteral("water"), 0);
    s.waterPath = ini.String(kStandard, QStringLiteral("waterpath"), QString(), kPathChars);
    s.photoCount = ini.Int(kOther, QStringLiteral("photocount"), 1);

    // The photo folder is created (one level) at once; one that cannot be made falls back to
    // the default folder, which is created when the first photo is written. A relative path
    // (a drive path of another system, for one) names no folder: it would land wherever the
    // program happened to be started.
    s.photoPath =
        ini.String(kOther, QStringLiteral("photopath"), GetPhotoGalleryFolder(), kPathChars);
    if (QDir::isAbsolutePath(s.photoPath)) {
        QDir().mkdir(s.photoPath);
    }
    if (!QDir::isAbsolutePath(s.photoPath) || !QFileInfo::exists(s.photoPath)) {
        s.photoPath = GetPhotoGalleryFolder();
    }
    s.photoPath = WithSlash(s.photoPath);

    s.gifCount = ini.Int(kOther, QStringLiteral("gifcount"), 1);
    s.gifPath = WithSlash(
        ini.String(kOther, QStringLiteral("gifpath"), GetEmoticonGalleryFolder(), kPathChars));
    s.gifSize = ini.Int(kOther, QStringLiteral("gifsize"), 1);

    // Where usage pings go; configured by hand, never written.
    s.statServer = ini.String(kOnline, QStringLiteral("statserver"), QString(), kPathChars);
    s.editorSite =
        ini.String(kOnline, QStringLiteral("editorsite"), QString(), kPathChars).trimmed();
    s.firstDownloadHost =
        ini.String(kOnline, QStringLiteral("downloadhost1"), QString(), kPathChars).trimmed();
    s.secondDownloadHost =
        ini.String(kOnline, QStringLiteral("downloadhost2"), QString(), kPathChars).trimmed();
    s.galleryAddress =
        ini.String(kOnline, QStringLiteral("gallery"), QString(), kAddressChars).trimmed();
}

bool SaveSettings() {
    const Store& s = TheStore();
    if (s.filePath.isEmpty()) {
        return false;
    }
    // Start from the file as it is now, so that everything else it holds is kept.
    IniFile ini;
    ini.Load(s.filePath);
    const auto number = [](int value) { return QString::number(value); };
    ini.SetValue(kDevice, QStringLiteral("devicename"), s.deviceName);
    ini.SetValue(kStandard, QStringLiteral("sound"), number(s.sound));
    ini.SetValue(kStandard, QStringLiteral("water"), number(s.water));
    ini.SetValue(kStandard, QStringLiteral("waterpath"), s.waterPath);
    ini.SetValue(kOther, QStringLiteral("photocount"), number(s.photoCount));
    ini.SetValue(kOther, QStringLiteral("photopath"), s.photoPath);
    ini.SetValue(kOther, QStringLiteral("gifcount"), number(s.gifCount));
    ini.SetValue(kOther, QStringLiteral("gifpath"), s.gifPath);
    ini.SetValue(kOther, QStringLiteral("gifsize"), number(s.gifSize));
    return ini.Save(s.filePath);
}

QString GetStatServer() {
    return TheStore().statServer;
}

QString GetEditorSite() {
    return TheStore().editorSite;
}

QString GetFirstDownloadHost() {
    return TheStore().firstDownloadHost;
}

QString GetSecondDownloadHost() {
    return TheStore().secondDownloadHost;
}

QString GetGalleryAddress() {
    return TheStore().galleryAddress;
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
    TheStore().photoPath = WithSlash(folder);
}
void SetGifFolder(const QString& folder) {
    TheStore().gifPath = WithSlash(folder);
}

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

void ResetSettings() {
    TheStore() = Store{};
}
