// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "skin/ImageWrapper.h"

// Decodes a picture file (every frame of an animation, with its delays) from a copy of the file
// held in memory, so the file is closed again at once. Null when the file cannot be read or is
// not a picture.
std::unique_ptr<ImageWrapper> LoadImageFile(const QString& path);
