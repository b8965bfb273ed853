// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

#include "support/BuiltSkin.h"
#include "update/DownloadCallback.h"
#include "update/UpdaterModule.h"

// The module the build lays out beside the program, loaded the way the program loads it.
std::shared_ptr<const UpdaterModule> BuiltModule();

// The main window's stand-in: counts the ZMR_WM_UPDATE_CHECKED messages it receives.
class CheckedReceiver : public QObject {
  public:
    int checked = 0;

  protected:
    bool event(QEvent* event) override;
};

// One check of module against the manifest named in configPath, as a program of that version;
// true once its result has been posted.
bool RunCheck(const UpdaterModule& module, const QString& configPath,
              const QString& programVersion = u"1.0.0.1"_qs);
// The record State fills after a check.
ZmrUpdateInfo StateOf(const UpdaterModule& module);

// Records every status a download reports, and whether one came after it was closed.
class StatusRecorder : public DownloadCallback {
  public:
    struct Status {
        int progress;
        int progressMax;
        int code;
    };

    int OnStatus(int progress, int progressMax, int statusCode) override;
    std::vector<Status> Statuses();
    std::vector<int> Codes();
    bool Saw(int code);
    // Waits (running the event loop) until code has been reported.
    bool WaitFor(int code, int timeoutMs = 10000);
    void MarkClosed();
    bool CalledAfterClose();

  private:
    std::mutex lock_;
    std::vector<Status> statuses_;
    bool closed_ = false;
    bool afterClose_ = false;
};
