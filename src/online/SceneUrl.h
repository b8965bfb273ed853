// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// A scene address a gallery page asked for, once checked: an absolute http or https address and
// the plain file name its path ends in. Pages are remote content, so nothing they pass is trusted.
struct SceneUrl {
    QString url;       // fully encoded, without fragment; what is downloaded
    QString fileName;  // decoded once; a plain picture file name
};

// Nothing when the address is not http(s) with a host, or its last path segment, decoded once,
// is not a plain picture name: no separators, not "." or "..", not hidden, no control characters
// or characters some file systems refuse, at most 255 bytes, and one of the extensions the scene
// list loads (png, gif, jpg, jpeg, bmp).
std::optional<SceneUrl> CheckSceneUrl(const QString& address);
