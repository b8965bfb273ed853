// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBasicTimer>
#include <QString>

#include <cstdint>
#include <memory>

#include "online/DownloadAttempts.h"
#include "online/FileDownloadSink.h"
#include "online/HttpTransfer.h"
#include "platform/ThreadRelay.h"
#include "ui/controls/SkinDialog.h"

struct Services;
namespace http {
class Request;
}

// What to download and how the dialog presents it.
struct SceneDownloadRequest {
    QString title;     // the window's caption
    QString headline;  // the line above the bar
    QString url;       // http or https
    QString destination;
};

// The modal scene download (template 917, style 100033): a headline, the bar, the percentage and
// the byte counts, refreshed every second, and a button that stops the download after a
// confirmation. The file comes over HTTP on a worker thread (an HttpTransfer into a
// FileDownloadSink); a failed attempt is retried where the file ends, on the other download
// host, twice without asking and then only when the user agrees.
//
// DoModal returns IDOK when the destination holds the whole file, IDCANCEL otherwise; then
// nothing of the download is left on disk. StopRequested() tells whether the user confirmed
// stopping (possibly after the file had already arrived).
class SceneDownloadDialog : public SkinDialog {
    Q_OBJECT

  public:
    static constexpr int kProgressPeriodMs = 1000;
    static constexpr std::uint32_t kDefaultTimeoutMs = 30000;
    static constexpr std::uint32_t kEmptyReadLimit = 10;
    static inline const QString kUserAgent = QStringLiteral("ZemFrm");

    // owner: the main window; it also owns the questions the dialog asks. The download hosts
    // come from the settings.
    SceneDownloadDialog(Services& services, SceneDownloadRequest request, QWidget* owner = nullptr);
    ~SceneDownloadDialog() override;

    // Before DoModal.
    void SetDownloadHosts(const QString& first, const QString& second);
    void SetTimeoutMs(std::uint32_t timeoutMs) { timeoutMs_ = timeoutMs; }
    void SetMaxBytes(std::uint64_t maxBytes) { sink_->SetMaxBytes(maxBytes); }

    // Starts the first attempt and runs the dialog; IDOK or IDCANCEL.
    int DoModal();

    bool IsComplete() const { return sink_->IsComplete(); }
    bool StopRequested() const { return attempts_.StopRequested(); }
    int RetryCount() const { return attempts_.RetryCount(); }

  public slots:
    // Enter, Escape, the close box and the stop button all ask to stop.
    void accept() override;
    void reject() override;

  protected:
    bool OnInitDialog() override;
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool StartAttempt();
    QString AttemptUrl() const;
    void OnTransferEvent(TransferEvent event);
    void OnAttemptEnded();
    void UpdateProgress();
    void RequestStop();
    void CloseDialog();
    int Ask(const QString& text, unsigned flags);

    Services& services_;
    SceneDownloadRequest request_;
    QString scheme_;
    int port_ = -1;
    QString objectPath_;
    DownloadAttempts attempts_;
    std::uint32_t timeoutMs_ = kDefaultTimeoutMs;
    // Carries the sink's events from the worker to this thread.
    ThreadRelay relay_;
    TransferSinkRef<FileDownloadSink> sink_;
    // The request of the current attempt; the transfer borrows it.
    std::unique_ptr<http::Request> attempt_;
    HttpTransfer transfer_;
    QBasicTimer progressTimer_;
    bool closed_ = false;
};
