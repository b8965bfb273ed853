// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleState.h"

#include <curl/curl.h>

#include "HttpTransfer.h"
#include "IniValue.h"
#include "SetupDownload.h"
#include "UpdateManifest.h"
#include "Utf16.h"

namespace zmrppup {

namespace {

// Bounds for the strings a caller hands over.
constexpr std::size_t kMaxVersionUnits = 64;
constexpr std::size_t kMaxPathUnits = 4096;

// The manifest is small, so its fetch is also cut off after 60 s in total. The setup download sets
// no such total.
TransferLimits ManifestLimits() {
    TransferLimits limits;
    limits.connectTimeoutS = 15;
    limits.stallTimeoutS = 30;
    limits.totalTimeoutS = 60;
    return limits;
}

// The handle Download returns: the C face of a SetupDownload.
struct DownloadHandle : ZmrThread {
    // The download thread's lambda holds this object too, so it outlives the handle until Run
    // returns.
    std::shared_ptr<SetupDownload> download;
};

// Returns 1 when Run has returned within timeoutMs, and 0 otherwise.
int WaitForDownload(ZmrThread* thread, std::uint32_t timeoutMs) {
    auto* handle = static_cast<DownloadHandle*>(thread);
    return handle->download->WaitForEnd(std::chrono::milliseconds(timeoutMs)) ? 1 : 0;
}

// Detaches first, so the caller gets no callback after closing. The thread is not joined here. It
// runs until it ends or is stopped, and is joined by the next Download or by the destructor.
void CloseDownload(ZmrThread* thread) {
    auto* handle = static_cast<DownloadHandle*>(thread);
    handle->download->Detach();
    delete handle;
}

}  // namespace

// Built on first use and destroyed at unload or exit, which stops and joins both threads.
ModuleState& ModuleState::Instance() {
    static ModuleState state;
    return state;
}

ModuleState::ModuleState() {
    // First, so that the TLS library's own clean-up at exit runs after this object's.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

// Transfers are stopped under lock_, but the threads are joined outside it. RunCheck takes lock_
// before it finishes, so joining while holding the lock would never return.
ModuleState::~ModuleState() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (checkTransfer_) {
            checkTransfer_->Stop();
        }
        if (download_) {
            download_->Stop();
        }
    }
    if (checkThread_.joinable()) {
        checkThread_.join();
    }
    if (downloadThread_.joinable()) {
        downloadThread_.join();
    }
    curl_global_cleanup();
}

// Reading the config file and parsing the version happen before the lock is taken. It returns 0,
// releasing the window's context at once, when the version does not parse, a check is already
// running, or the URL is not accepted. Otherwise it returns 1 and the check thread releases the
// context.
int ModuleState::Check(const ZmrWindow& window) {
    const std::u16string_view version = BoundedString(window.programVersion, kMaxVersionUnits);
    const std::u16string_view config = BoundedString(window.configPath, kMaxPathUnits);
    const std::optional<DottedVersion> programVersion = DottedVersion::Parse(version);
    const std::string manifestUrl =
        config.empty() ? std::string() : ReadIniValue(Utf16ToUtf8(config), "Updater", "manifest");
    std::unique_lock<std::mutex> lock(lock_);
    // ResolveHttpUrl is used here only for whether it succeeds; the thread fetches manifestUrl as
    // read from the file.
    if (!programVersion || checking_ || !ResolveHttpUrl(manifestUrl, manifestUrl)) {
        lock.unlock();
        if (window.release != nullptr) {
            window.release(window.context);
        }
        return 0;
    }
    // An earlier check thread can have cleared checking_ without being joined yet. Assigning to a
    // joinable std::thread would call std::terminate.
    if (checkThread_.joinable()) {
        checkThread_.join();
    }
    checking_ = true;
    // Cleared so that State reports no update while the new check runs.
    offer_.reset();
    checkTransfer_ = std::make_shared<HttpTransfer>();
    checkThread_ = std::thread(&ModuleState::RunCheck, this, checkTransfer_, manifestUrl,
                               *programVersion, window);
    return 1;
}

void ModuleState::RunCheck(std::shared_ptr<HttpTransfer> transfer, std::string manifestUrl,
                           DottedVersion programVersion, ZmrWindow window) {
    std::string text;
    TransferHandlers handlers;
    handlers.onData = [&text](const char* data, std::size_t size) {
        // Written as a subtraction, since text.size() never exceeds the limit, so the sum cannot
        // overflow. A chunk that would pass 64 KiB aborts the fetch.
        if (size > kMaxManifestBytes - text.size()) {
            return false;
        }
        text.append(data, size);
        return true;
    };
    const TransferOutcome outcome = transfer->Get(manifestUrl, ManifestLimits(), handlers);
    std::optional<UpdateOffer> offer;
    if (outcome == TransferOutcome::Complete) {
        if (const std::optional<UpdateManifest> manifest = ParseUpdateManifest(text)) {
            offer = MakeOffer(*manifest, manifestUrl, programVersion);
        }
    }
    {
        // The offer is published and checkTransfer_ cleared under the lock, so the destructor
        // never stops a transfer that has already ended.
        std::lock_guard<std::mutex> guard(lock_);
        offer_ = std::move(offer);
        checking_ = false;
        checkTransfer_.reset();
    }
    // A stopped check, as at unload, posts nothing, but the window's context is still released.
    if (outcome != TransferOutcome::Stopped && window.post != nullptr) {
        window.post(window.context, ZMR_WM_UPDATE_CHECKED, 0, 0);
    }
    if (window.release != nullptr) {
        window.release(window.context);
    }
}

// Filling under the lock keeps a finishing check from replacing offer_ mid-copy. Always returns 1.
int ModuleState::State(ZmrUpdateInfo& info) {
    std::lock_guard<std::mutex> guard(lock_);
    FillUpdateInfo(offer_, info);
    return 1;
}

// Returns nullptr while a download is still running.
ZmrThread* ModuleState::Download(std::u16string_view url, std::u16string_view setupPath,
                                 const ZmrDownloadCallback& callback) {
    std::lock_guard<std::mutex> guard(lock_);
    if (download_ && !download_->HasEnded()) {
        return nullptr;
    }
    if (downloadThread_.joinable()) {
        downloadThread_.join();
    }
    std::optional<SetupExpectation> expected;
    // The expected size and hash are supplied only when url is exactly the offered setup URL. Any
    // other url makes the SetupDownload fail at once.
    if (offer_ && url == offer_->setupUrl) {
        expected = SetupExpectation{offer_->size, offer_->sha256};
    }
    download_ = std::make_shared<SetupDownload>(Utf16ToUtf8(url), Utf16ToUtf8(setupPath), expected,
                                                callback);
    // The ZmrThread base receives the wait and close functions; the caller owns the handle until
    // it closes it.
    auto* handle = new DownloadHandle{{&WaitForDownload, &CloseDownload}, download_};
    // The thread holds its own shared_ptr, so the download stays alive even if download_ is
    // replaced.
    downloadThread_ = std::thread([download = download_] { download->Run(); });
    return handle;
}

// Returns 0 when there is no download or it has already ended, and 1 after asking a running one to
// stop.
int ModuleState::StopDownload() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!download_ || download_->HasEnded()) {
        return 0;
    }
    download_->Stop();
    return 1;
}

}  // namespace zmrppup
