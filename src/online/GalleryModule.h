// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "online/GalleryBrowser.h"

// The gallery's browser module: its file name, and loading it. It is looked for beside the
// program (the build tree), then in an installed program's module folder. Once loaded it stays
// for the rest of the process.
struct GalleryModule {
    static const QString kFileName;

    // Where the module is (beside the program, else in the installed module folder); empty when
    // it is in neither place. Nothing is loaded.
    static QString Locate(const QString& programFolder);
    // The module's export, or null with error saying why (the loader's own words).
    static CreateGalleryBrowserFn Load(const QString& programFolder, QString* error = nullptr);
    // Makes a browser with the module's export.
    static GalleryBrowser* Create(CreateGalleryBrowserFn create, const GalleryBrowserSetup& setup);
};
