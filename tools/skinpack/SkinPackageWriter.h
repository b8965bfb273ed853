// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "skin/SkinPackageListing.h"

// The longest entry name a package holds, in UTF-16 units: the entry head (12 bytes, then the
// name and its terminating 0 in UTF-16) must stay shorter than the head length readers accept.
constexpr int kLongestEntryName =
    int((SkinPackageListing::kHeadLengthLimit - 1 - SkinPackageListing::kHeadSize) / 2 - 1);
static_assert(kLongestEntryName == 258);

// One item to pack: a folder or a file, named relative to the skin folder with "\" between
// levels (a folder's name ends with "\").
struct PackItem {
    QString name;
    uint32_t attributes = 0;
    QByteArray data;
};

// Collects a skin folder in a stable order: at each level the entries sorted by name without
// regard to case (then with it), each folder followed by its contents. Names starting with "."
// and the file `exclude` (the package being written) are left out. False, with error set, when
// something cannot be read or a name is too long for a package.
bool CollectSkinFolder(const QString& folder, const QString& exclude, QList<PackItem>* items,
                       QString* error);

// The bytes of a package holding the items, header and checksum included. False when they
// would not fit the format's 32-bit sizes.
bool BuildSkinPackage(const QList<PackItem>& items, QByteArray* package, QString* error);

// Packs a folder into a package file, written under a temporary name and renamed when whole;
// on any failure no package is left and a file already at outPath stays as it was.
bool WriteSkinPackage(const QString& folder, const QString& outPath, QString* error);
