// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"
#include "platform/SoundPlayer.h"

class VideoDevices;

// The platform services one process uses, created by the application and handed down through
// constructors. Tests fill it with doubles.
struct Services {
    Services();
    ~Services();
    Services(Services&&) noexcept;
    Services& operator=(Services&&) noexcept;

    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<SingleInstance> singleInstance;
    std::unique_ptr<VideoDevices> video;
};

// The services of the running program on this desktop.
Services CreateDesktopServices();
