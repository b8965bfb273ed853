// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdaterModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "base/DataLayout.h"

const QString UpdaterModule::kFileName = QStringLiteral("libzmrppup.so");

namespace {

// A module lacking some exports still loads: each missing one resolves to null and its wrapper
// then does nothing.
std::shared_ptr<const UpdaterModule> LoadFrom(const QString& fileName) {
    // QLibrary never unloads on its own, so the module stays in the process.
    QLibrary library(fileName);
    if (!library.load()) {
        return nullptr;
    }
    UpdaterModule::Exports exports;
    exports.check = reinterpret_cast<ZmrCheckFn>(library.resolve("Check"));
    exports.update = reinterpret_cast<ZmrUpdateFn>(library.resolve("Update"));
    exports.state = reinterpret_cast<ZmrStateFn>(library.resolve("State"));
    exports.download = reinterpret_cast<ZmrDownloadFn>(library.resolve("Download"));
    exports.stopDownload = reinterpret_cast<ZmrStopDownloadFn>(library.resolve("StopDownload"));
    return std::make_shared<const UpdaterModule>(exports);
}

}  // namespace

std::shared_ptr<const UpdaterModule> UpdaterModule::Load(const QString& programFolder) {
    // Beside the program (the build tree), then in an installed program's module folder.
    for (const QString& folder : {programFolder, InstalledModuleFolder(programFolder)}) {
        const QString file = QDir(folder).filePath(kFileName);
        // An empty programFolder skips both file checks and goes straight to the search by name.
        if (!programFolder.isEmpty() && QFileInfo::exists(file)) {
            if (auto module = LoadFrom(file)) {
                return module;
            }
        }
    }
    // A bare name lets QLibrary search the system's library places, adding the platform's prefix
    // and suffix.
    return LoadFrom(QStringLiteral("zmrppup"));
}

bool UpdaterModule::Check(const ZmrWindow& window) const {
    // Every export this class calls is passed 1 as its first argument; a return of 0 means no
    // check was started.
    return exports_.check != nullptr && exports_.check(1, &window) != 0;
}

bool UpdaterModule::State(ZmrUpdateInfo& info) const {
    if (exports_.state == nullptr) {
        return false;
    }
    // The record is zeroed and its size field set before the call; State's own return is not read,
    // so true only means the export exists.
    info = ZmrUpdateInfo{};
    info.size = ZMR_UPDATE_INFO_SIZE;
    exports_.state(1, &info);
    return true;
}

ZmrThread* UpdaterModule::Download(const QString& url, const QString& setupPath,
                                   const ZmrDownloadCallback& callback) const {
    if (exports_.download == nullptr) {
        return nullptr;
    }
    // QString already stores UTF-16, so its buffers are passed as ZmrChar text without conversion.
    return exports_.download(1, reinterpret_cast<const ZmrChar*>(url.utf16()),
                             reinterpret_cast<const ZmrChar*>(setupPath.utf16()), &callback);
}

bool UpdaterModule::StopDownload() const {
    return exports_.stopDownload != nullptr && exports_.stopDownload(1) != 0;
}
