// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBasicTimer>
#include <QDeadlineTimer>

#include <memory>
#include <optional>

#include "modules/updater/zmrppup.h"
#include "ui/controls/SkinDialog.h"
#include "update/UpdateMessages.h"

class MessageEvent;
class UpdaterModule;
struct Services;

// What the download window is handed from the offer.
struct UpdateDownloadRequest {
    QString downloadUrl;
    QString detailsUrl;
    QString version;
};

// The download of a newer version (template 901), modeless: the updater module fetches the
// setup file into the temporary folder on a thread of its own while the window shows the
// progress; when it is complete (and verified) the setup program is started and the window
// closes. It deletes itself when closed. Cancelling (the button or the close box) asks first;
// after "Yes" the download is stopped and the window closes once the module's thread has ended,
// or after StopWaitLimitMs at the latest (the module then ends the thread by itself and no
// longer calls back).
class CUpdateProgressDlg : public SkinDialog {
    Q_OBJECT

  public:
    static constexpr int kStopWaitLimitMs = 10000;
    // How long "没有网络连接！" stays readable before the window closes.
    static constexpr int kNoNetworkCloseDelayMs = 3000;

    CUpdateProgressDlg(Services& services, std::shared_ptr<const UpdaterModule> module,
                       const UpdateDownloadRequest& request, QWidget* parent = nullptr);
    ~CUpdateProgressDlg() override;

    // Starts the download; without the module's Download export, says so and closes. Call once,
    // after the window is shown.
    void Start();

    QString SetupPath() const { return setupPath_; }
    void SetStopWaitLimitMs(int limitMs) { stopWaitLimitMs_ = limitMs; }

    void reject() override;

  protected:
    bool OnInitDialog() override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    void OnStatusMessage(const MessageEvent& message);
    void OnProgress(quint32 received, qint32 total);
    void OnFinished();
    void OnNoNetwork();
    void OnFailed();
    void AskToCancel();
    void StopAndClose();
    void FinishStopping(bool threadEnded);
    bool ThreadEnded() const;
    void CloseWindow();
    void SetText(int id, const QString& text);
    void OpenDetails();

    Services& services_;
    std::shared_ptr<const UpdaterModule> module_;
    const UpdateDownloadRequest request_;
    const QString setupPath_;
    PostingDownloadCallback callback_;
    ZmrThread* thread_ = nullptr;

    bool started_ = false;
    bool closeAllowed_ = false;
    // While the cancel question is open, the download's end waits here for the answer.
    bool asking_ = false;
    std::optional<int> endWaiting_;
    // After "Yes": status messages are ignored while the thread is waited for.
    bool stopping_ = false;
    bool closingAfterNoNetwork_ = false;
    int stopWaitLimitMs_ = kStopWaitLimitMs;
    QDeadlineTimer stopDeadline_;
    QBasicTimer stopWaitTimer_;
    QBasicTimer closeTimer_;
};
