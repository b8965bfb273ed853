// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleTestSupport.h"

#include <QEvent>

#include "support/WaitFor.h"
#include "update/UpdaterWindowLink.h"

// Loads the module from the folder named in the ZEMRA_BIN_DIR environment variable.
std::shared_ptr<const UpdaterModule> BuiltModule() {
    return UpdaterModule::Load(qEnvironmentVariable("ZEMRA_BIN_DIR"));
}

bool CheckedReceiver::event(QEvent* event) {
    // The update-checked event is counted and reported as handled. Every other event goes on to
    // QObject.
    if (event->type() == QEvent::Type(ZMR_WM_UPDATE_CHECKED)) {
        ++checked;
        return true;
    }
    return QObject::event(event);
}

// The receiver and the link live only for this call, so the wait must finish before returning.
// After 10 seconds without a result it gives up and returns false.
bool RunCheck(const UpdaterModule& module, const QString& configPath,
              const QString& programVersion) {
    CheckedReceiver window;
    UpdaterWindowLink link(&window, programVersion, configPath);
    module.Check(link.ForModule());
    return ::WaitFor([&] { return window.checked > 0; }, 10000);
}

ZmrUpdateInfo StateOf(const UpdaterModule& module) {
    // The record is zero-initialised, so any field State leaves alone reads as zero.
    ZmrUpdateInfo info{};
    module.State(info);
    return info;
}

int StatusRecorder::OnStatus(int progress, int progressMax, int statusCode) {
    std::lock_guard<std::mutex> guard(lock_);
    statuses_.push_back({progress, progressMax, statusCode});
    // afterClose_ latches: once a status arrives after MarkClosed, it stays true for good.
    afterClose_ = afterClose_ || closed_;
    return 0;
}

// Returns a copy taken under the lock, so callers can walk it while the download thread keeps
// reporting.
std::vector<StatusRecorder::Status> StatusRecorder::Statuses() {
    std::lock_guard<std::mutex> guard(lock_);
    return statuses_;
}

std::vector<int> StatusRecorder::Codes() {
    std::vector<int> codes;
    for (const Status& status : Statuses()) {
        codes.push_back(status.code);
    }
    return codes;
}

bool StatusRecorder::Saw(int code) {
    for (int seen : Codes()) {
        if (seen == code) {
            return true;
        }
    }
    return false;
}

// Polls Saw, which copies the whole list on each try.
bool StatusRecorder::WaitFor(int code, int timeoutMs) {
    return ::WaitFor([&] { return Saw(code); }, timeoutMs);
}

void StatusRecorder::MarkClosed() {
    std::lock_guard<std::mutex> guard(lock_);
    closed_ = true;
}

bool StatusRecorder::CalledAfterClose() {
    std::lock_guard<std::mutex> guard(lock_);
    return afterClose_;
}
