// SPDX-License-Identifier: GPL-3.0-or-later
// The module's C face: the five exports, each a thin call into ModuleState.
#include "ModuleState.h"
#include "Utf16.h"
#include "zmrppup.h"

namespace {

// Cap on how many UTF-16 units BoundedString reads from the url argument; a longer url is cut at
// 4096 units instead of being read up to its zero.
constexpr std::size_t kMaxUrlUnits = 4096;
constexpr std::size_t kMaxPathUnits = 4096;

}  // namespace

extern "C" {

// A struct smaller than the one this module was built against is turned away, so no field past the
// end of the caller's struct is read.
int Check(int, const ZmrWindow* window) {
    if (window == nullptr || window->size < sizeof(ZmrWindow)) {
        return 0;
    }
    return zmrppup::ModuleState::Instance().Check(*window);
}

int Update(int) {
    return 0;
}

// Unlike Check, this needs the exact size, since State writes the whole fixed 4240-byte layout.
int State(int, ZmrUpdateInfo* info) {
    if (info == nullptr || info->size != ZMR_UPDATE_INFO_SIZE) {
        return 0;
    }
    return zmrppup::ModuleState::Instance().State(*info);
}

ZmrThread* Download(int, const ZmrChar* url, const ZmrChar* setupPath,
                    const ZmrDownloadCallback* callback) {
    const std::u16string_view address = zmrppup::BoundedString(url, kMaxUrlUnits);
    const std::u16string_view path = zmrppup::BoundedString(setupPath, kMaxPathUnits);
    // A null pointer or a zero first unit gives an empty view, so Download returns null without
    // reaching ModuleState.
    if (address.empty() || path.empty() || callback == nullptr) {
        return nullptr;
    }
    return zmrppup::ModuleState::Instance().Download(address, path, *callback);
}

int StopDownload(int) {
    return zmrppup::ModuleState::Instance().StopDownload();
}

}  // extern "C"
