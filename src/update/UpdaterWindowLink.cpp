// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdaterWindowLink.h"

#include <atomic>
#include <mutex>
#include <string>

#include "platform/MessageEvent.h"

// Shared between the link and the module, which may hold it after the link is gone, so it is
// reference counted and freed by the last Release.
struct UpdaterWindowLink::Shared {
    ZmrWindow window{};
    std::mutex lock;
    QObject* target = nullptr;
    // Starts at 1 for the link itself; each ForModule adds one, which the module gives back
    // through release.
    std::atomic<int> shares{1};
    std::u16string programVersion;
    std::u16string configPath;

    void Release() {
        if (shares.fetch_sub(1) == 1) {
            delete this;
        }
    }
};

int UpdaterWindowLink::Post(void* context, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
    auto* shared = static_cast<Shared*>(context);
    // The module speaks to the window with this one message only.
    if (message != ZMR_WM_UPDATE_CHECKED) {
        return 0;
    }
    // The lock makes the target check and the post atomic against the destructor clearing target.
    std::lock_guard<std::mutex> guard(shared->lock);
    if (shared->target == nullptr) {
        return 0;
    }
    return PostMessage(shared->target, int(message), wParam, lParam) ? 1 : 0;
}

void UpdaterWindowLink::Release(void* context) {
    static_cast<Shared*>(context)->Release();
}

UpdaterWindowLink::UpdaterWindowLink(QObject* target, const QString& programVersion,
                                     const QString& configPath)
    : shared_(new Shared) {
    shared_->target = target;
    shared_->programVersion = programVersion.toStdU16String();
    shared_->configPath = configPath.toStdU16String();
    ZmrWindow& window = shared_->window;
    window.size = sizeof(ZmrWindow);
    window.context = shared_;
    window.post = &Post;
    window.release = &Release;
    window.programVersion = shared_->programVersion.c_str();
    // An empty config path is passed as null rather than as an empty string.
    window.configPath = shared_->configPath.empty() ? nullptr : shared_->configPath.c_str();
}

UpdaterWindowLink::~UpdaterWindowLink() {
    {
        std::lock_guard<std::mutex> guard(shared_->lock);
        // Cleared under the lock, so no post from the module's thread can reach the window once
        // this returns.
        shared_->target = nullptr;
    }
    shared_->Release();
}

const ZmrWindow& UpdaterWindowLink::ForModule() {
    shared_->shares.fetch_add(1);
    return shared_->window;
}
