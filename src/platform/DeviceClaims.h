// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>

// One pipeline at a time per device: a pipeline opening a camera waits here until the pipeline
// that had it before has closed it, so that a quick restart does not find its own camera busy.
// Ids compare ignoring case.
namespace DeviceClaims {

// Waits until the device is free and claims it; false (nothing claimed) once cancelled is set.
bool Acquire(const QString& deviceId, const std::atomic<bool>& cancelled);
void Release(const QString& deviceId);

}  // namespace DeviceClaims
