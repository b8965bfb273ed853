// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/SceneDownloadDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QUrl>

#include "base/Settings.h"
#include "online/FormatByteSize.h"
#include "platform/CurlRequest.h"
#include "platform/MessageEvent.h"
#include "platform/Services.h"
#include "resources/ControlFactory.h"
#include "resources/TemplateSceneDownload.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinProgress.h"
#include "ui/controls/SkinStatic.h"

namespace {

const QString kQuestionCaption = QStringLiteral("Zemra影像");
// The longest reason quoted in the set-up question, in characters.
constexpr int kReasonChars = 260;

// An address QUrl cannot parse yields an empty host.
QString HostOf(const QString& url) {
    return QUrl(url).host();
}

}  // namespace

// request_ is declared before attempts_, so HostOf reads the moved-in request rather than the
// moved-from argument.
SceneDownloadDialog::SceneDownloadDialog(Services& services, SceneDownloadRequest request,
                                         QWidget* owner)
    : SkinDialog(owner),
      services_(services),
      request_(std::move(request)),
      attempts_(HostOf(request_.url), GetFirstDownloadHost(), GetSecondDownloadHost()),
      sink_(new FileDownloadSink) {
    setModal(true);
    sink_->SetFilePath(request_.destination);
    ApplyDialogStyle(SceneDownloadIds::kWindowStyleId);
    CreateDialogFromTemplate(*this, SceneDownloadIds::kTemplateId);
}

// The timer and the worker are stopped before the partial file is touched; transfer_ is declared
// after sink_, so it drops its sink reference first.
SceneDownloadDialog::~SceneDownloadDialog() {
    progressTimer_.stop();
    transfer_.Stop();
    if (!sink_->IsComplete()) {
        sink_->DiscardPartial();
    }
}

void SceneDownloadDialog::SetDownloadHosts(const QString& first, const QString& second) {
    // Rebuilding attempts_ resets whatever it had counted, which is why this belongs before
    // DoModal.
    attempts_ = DownloadAttempts(HostOf(request_.url), first.trimmed(), second.trimmed());
}

bool SceneDownloadDialog::OnInitDialog() {
    using namespace SceneDownloadIds;
    // The stop button takes the same confirmation path as Enter, Escape and the close box.
    connect(control<SkinButton>(kStopButton), &QAbstractButton::clicked, this,
            &SceneDownloadDialog::RequestStop);
    return true;
}

int SceneDownloadDialog::DoModal() {
    using namespace SceneDownloadIds;
    // Must be set before the first worker starts, so that every sink event is posted to this
    // dialog through relay_.
    sink_->SetTarget(&relay_, this, WM_TRANSFER_EVENT);
    transfer_.SetEmptyReadLimit(kEmptyReadLimit);
    transfer_.SetSink(sink_.get());
    // A partial file of an earlier run may be of another version of the file.
    sink_->DiscardPartial();
    // closed_ makes any event already posted by a failed start be ignored.
    if (!StartAttempt()) {
        closed_ = true;
        return IDCANCEL;
    }
    setWindowTitle(request_.title);
    control<SkinStatic>(kHeadline)->setText(request_.headline);
    control<SkinProgress>(kProgressBar)->setRange(0, 100);
    control<SkinProgress>(kProgressBar)->setValue(0);
    control<SkinStatic>(kByteCounts)->setText(QStringLiteral("已下载：0 KB / 未知大小"));
    // Any other result of exec is reported as IDCANCEL.
    return exec() == IDOK ? IDOK : IDCANCEL;
}

QString SceneDownloadDialog::AttemptUrl() const {
    // Only the host is replaced by the attempt's host and the fragment dropped; an invalid result
    // becomes empty, which StartAttempt reports as an invalid server name.
    QUrl url(request_.url);
    url.setFragment(QString());
    url.setHost(attempts_.Host());
    return url.isValid() ? url.toString() : QString();
}

// Opens the next attempt's request and starts the worker on it. A request that cannot be set
// up is explained with a retry question; false when no worker runs.
bool SceneDownloadDialog::StartAttempt() {
    for (;;) {
        // The old worker must be joined before attempt_ frees the request it borrows.
        transfer_.Stop();
        attempt_.reset();
        const QString url = AttemptUrl();
        http::OpenedRequest opened =
            url.isEmpty()
                ? http::OpenedRequest{nullptr,
                                      QStringLiteral("服务器名称无效：%1").arg(attempts_.Host())}
                : http::CurlRequest::OpenGet(url, kUserAgent);
        if (!opened.request) {
            const QString text = QStringLiteral("初始化网络失败，原因如下：\r\n") +
                                 opened.error.left(kReasonChars) + QStringLiteral("\r\n是否重试？");
            // Only Retry repeats the loop; any other answer gives up with no worker.
            if (Ask(text, MB_RETRYCANCEL | MB_ICONQUESTION) == IDRETRY) {
                continue;
            }
            return false;
        }
        attempt_ = std::move(opened.request);
        transfer_.SetHandles(attempt_.get());
        transfer_.SetTimeouts(timeoutMs_);
        if (!transfer_.Start()) {
            return false;
        }
        // Counted only once the worker thread is running.
        attempts_.AttemptStarted();
        return true;
    }
}

bool SceneDownloadDialog::event(QEvent* event) {
    // The relay posts each sink event as this event type, with the TransferEvent in lParam.
    if (event->type() == QEvent::Type(WM_TRANSFER_EVENT)) {
        // Events of attempts that outlive the dialog's end are not handled.
        if (!closed_) {
            OnTransferEvent(
                static_cast<TransferEvent>(static_cast<MessageEvent*>(event)->lParam()));
        }
        return true;
    }
    return SkinDialog::event(event);
}

void SceneDownloadDialog::OnTransferEvent(TransferEvent event) {
    switch (event) {
        case TransferEvent::ResponseReady:
            // Progress is polled every kProgressPeriodMs from the first ResponseReady on.
            progressTimer_.start(kProgressPeriodMs, this);
            break;
        case TransferEvent::Finished:
            OnAttemptEnded();
            break;
        default:
            break;
    }
}

void SceneDownloadDialog::OnAttemptEnded() {
    progressTimer_.stop();
    attempts_.AttemptEnded();
    if (sink_->IsComplete()) {
        UpdateProgress();
    } else {
        // The question is asked only when attempts_ does not choose a silent retry.
        const bool retry = attempts_.AttemptFailed() == DownloadAttempts::Retry::Silently ||
                           Ask(QStringLiteral("网络下载失败，是否重试？"),
                               MB_RETRYCANCEL | MB_ICONQUESTION) == IDRETRY;
        if (retry) {
            StartAttempt();
        }
    }
    // Whether the dialog closes after an attempt is decided by attempts_, whatever the retry did.
    if (attempts_.ShouldClose()) {
        CloseDialog();
    }
}

void SceneDownloadDialog::timerEvent(QTimerEvent* event) {
    // Other timers go to the base class.
    if (event->timerId() == progressTimer_.timerId()) {
        UpdateProgress();
        return;
    }
    SkinDialog::timerEvent(event);
}

void SceneDownloadDialog::UpdateProgress() {
    using namespace SceneDownloadIds;
    const std::uint64_t total = sink_->TotalBytes();
    const std::uint64_t received = sink_->ReceivedBytes();
    // An unknown size (0) shows 0%; e.g. 1536 of 4096 bytes gives 153600 / 4096 = 37.
    const int percent = total == 0 ? 0 : static_cast<int>(received * 100 / total);
    control<SkinProgress>(kProgressBar)->setValue(percent);
    // Written as the template writes it ("0 %").
    control<SkinStatic>(kPercent)->setText(QStringLiteral("%1 %").arg(percent));
    control<SkinStatic>(kByteCounts)
        ->setText(
            QStringLiteral("已下载：%1 / %2").arg(FormatByteSize(received), FormatByteSize(total)));
}

// accept and reject both go through the confirmation instead of closing at once.
void SceneDownloadDialog::accept() {
    RequestStop();
}

void SceneDownloadDialog::reject() {
    RequestStop();
}

void SceneDownloadDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        RequestStop();
        return;
    }
    SkinDialog::keyPressEvent(event);
}

void SceneDownloadDialog::RequestStop() {
    // One confirmation at a time, and none once the dialog has ended.
    if (closed_ || attempts_.StopRequested()) {
        return;
    }
    // Marked before the question, because its modal loop keeps delivering transfer events, and a
    // Finished event may close the dialog meanwhile; hence the closed_ check after it.
    attempts_.StopAsked();
    const int answer = Ask(QStringLiteral("正在下载场景，请确认停止下载？"),
                           MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION);
    if (closed_) {
        return;
    }
    if (answer != IDOK) {
        // Whether declining still closes is left to attempts_.
        if (attempts_.StopDeclined()) {
            CloseDialog();
        }
        return;
    }
    if (attempts_.StopConfirmed()) {
        // Stop aborts and joins the worker, which may take a moment, so the wait cursor is shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        transfer_.Stop();
        QApplication::restoreOverrideCursor();
    }
    CloseDialog();
}

void SceneDownloadDialog::CloseDialog() {
    progressTimer_.stop();
    closed_ = true;
    // The worker has reported its end (or was stopped); wait for its exit before touching files.
    transfer_.Stop();
    // Completeness alone picks the result and whether the partial file is removed.
    const bool complete = sink_->IsComplete();
    if (!complete) {
        sink_->DiscardPartial();
    }
    done(complete ? IDOK : IDCANCEL);
}

int SceneDownloadDialog::Ask(const QString& text, unsigned flags) {
    // Questions belong to the owner window when there is one, else to the dialog.
    QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
    return services_.dialogs->MessageBox(owner, text, kQuestionCaption, flags);
}
