// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopClipboard.h"
#include "platform/DesktopDialogs.h"
#include "platform/DesktopShell.h"
#include "platform/GstSoundPlayer.h"
#include "platform/GstVideoDevices.h"
#include "platform/LocalSingleInstance.h"
#include "platform/Services.h"
#include "platform/VideoDevices.h"

// Fills each slot of Services with a new desktop implementation held by a unique pointer, so the
// returned Services owns them all.
Services CreateDesktopServices() {
    Services services;
    services.dialogs = std::make_unique<DesktopDialogs>();
    services.shell = std::make_unique<DesktopShell>();
    services.sound = std::make_unique<GstSoundPlayer>();
    services.clipboard = std::make_unique<DesktopClipboard>();
    services.singleInstance = std::make_unique<LocalSingleInstance>();
    services.video = std::make_unique<GstVideoDevices>();
    return services;
}
