// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;
struct Services;

// What the settings dialog and its pages work with besides the settings store: the platform
// services (message boxes, file and folder dialogs, the desktop shell, the camera list), the
// window that restarts the camera and reloads the strips when told (WM_RESTART_CAMERA,
// WM_RELOAD_PHOTOS, WM_RELOAD_EMOTICONS are posted to it), and whether a camera runs now.
struct SettingsContext {
    Services& services;
    QObject* mainWindow = nullptr;
    std::function<bool()> cameraRuns;
};
