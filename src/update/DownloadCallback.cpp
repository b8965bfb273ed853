// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/DownloadCallback.h"

#include <cstdint>

namespace {

// The module's entry point: context carries the DownloadCallback pointer that ForModule stored, so
// each status reaches that object's OnStatus.
int Relay(void* context, std::int32_t progress, std::int32_t progressMax, std::int32_t statusCode) {
    return static_cast<DownloadCallback*>(context)->OnStatus(progress, progressMax, statusCode);
}

}  // namespace

ZmrDownloadCallback DownloadCallback::ForModule() {
    return ZmrDownloadCallback{this, &Relay};
}
