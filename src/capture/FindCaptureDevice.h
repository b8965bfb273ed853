#pragma once

#include <QList>
#include <QString>

#include "capture/CaptureResult.h"
#include "platform/VideoDevices.h"

// The device to open for a wanted id: the one whose id matches ignoring case, or with an empty
// id the first device. A wanted device that is absent is not replaced by another (E_FAIL), and
// neither is an empty list.
HRESULT FindCaptureDevice(const QList<VideoDevice>& devices, const QString& wantedId,
                          VideoDevice* found);
