// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The rules the settings pages apply to what the user chose, apart from the widgets.

// The camera entry to choose for the configured device: the first whose id equals it ignoring
// case, else the first entry; -1 when there is no entry.
int CameraEntryFor(const QStringList& deviceIds, const QString& configured);

// The radio button to check for a stored three-way setting (speeds, emoticon size): 0 the first,
// 1 the second, any other value the third.
int ThreeWayChoice(int stored);

// A folder as the settings keep it: ending in exactly one "/".
QString WithTrailingSeparator(const QString& folder);

// Whether pictures can be saved in folder: a folder named by an absolute path, that exists and
// in which a new file can be created.
bool IsUsableFolder(const QString& folder);

// The watermark kind to store for the chosen radio button (0 none, 1 the default watermark,
// anything else the custom picture at customPath): a custom picture that is not an existing
// file becomes the default watermark.
int WatermarkKindFor(int chosen, const QString& customPath);
