// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "platform/VideoDevices.h"

// The device to open for a wanted id: the one whose id matches ignoring case, or with an empty
// id the first device. A wanted device that is absent is not replaced by another, and an empty
// list has none.
std::optional<VideoDevice> FindCaptureDevice(const QList<VideoDevice>& devices,
                                             const QString& wantedId);
