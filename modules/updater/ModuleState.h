// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "UpdateOffer.h"
#include "zmrppup.h"

namespace zmrppup {

class HttpTransfer;
class SetupDownload;

// Everything the module's exports share: the result of the last check, the check and the
// download under way and their threads. At unload (or process exit) both are stopped and their
// threads joined, so no thread of the module outlives it.
class ModuleState {
  public:
    static ModuleState& Instance();
    ~ModuleState();

    int Check(const ZmrWindow& window);
    int State(ZmrUpdateInfo& info);
    ZmrThread* Download(std::u16string_view url, std::u16string_view setupPath,
                        const ZmrDownloadCallback& callback);
    int StopDownload();

  private:
    ModuleState();

    void RunCheck(std::shared_ptr<HttpTransfer> transfer, std::string manifestUrl,
                  DottedVersion programVersion, ZmrWindow window);

    std::mutex lock_;
    std::optional<UpdateOffer> offer_;
    bool checking_ = false;
    std::shared_ptr<HttpTransfer> checkTransfer_;
    std::thread checkThread_;
    std::shared_ptr<SetupDownload> download_;
    std::thread downloadThread_;
};

}  // namespace zmrppup
